#pragma once

#include "features/rank/college_matches_model.h"
#include "features/rank/reservation_categories.h"

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class JeeRepository;

// An All India Rank and a category in, the options whose closing rank the rank reaches out.
// Nothing is stored.
class CollegePredictorModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString rankText READ rankText WRITE setRankText NOTIFY rankTextChanged)
    Q_PROPERTY(QString category READ category WRITE setCategory NOTIFY categoryChanged)
    Q_PROPERTY(QStringList categories READ categories CONSTANT)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)
    // A search's outcome is shown until the next search or category change.
    Q_PROPERTY(bool searched READ searched NOTIFY searchedChanged)
    Q_PROPERTY(int matchCount READ matchCount NOTIFY searchedChanged)
    Q_PROPERTY(QString countLine READ countLine NOTIFY searchedChanged)
    Q_PROPERTY(CollegeMatchesModel* matches READ matches CONSTANT)
    Q_PROPERTY(QString noticeText READ noticeText CONSTANT)

public:
    explicit CollegePredictorModel(QObject* parent = nullptr);
    explicit CollegePredictorModel(JeeRepository& repository, QObject* parent = nullptr);

    QString rankText() const { return m_rankText; }
    // Editing the rank changes nothing else.
    void setRankText(const QString& text);
    QString category() const { return m_category; }
    // Any choice of category, the chosen one too, removes the shown outcome.
    void setCategory(const QString& category);
    QStringList categories() const { return reservationCategories(); }
    bool busy() const { return m_busy; }
    QString errorText() const { return m_errorText; }
    bool searched() const { return m_searched; }
    int matchCount() const { return m_matches.rowCount(); }
    QString countLine() const;
    static QString noticeText();
    CollegeMatchesModel* matches() { return &m_matches; }

    // The rank the page was opened with, when there is one.
    Q_INVOKABLE void prefillRank(qint64 rank);

    // Searches for the typed rank; a text that is no rank does nothing.
    Q_INVOKABLE void runPredict();
    QCoro::Task<void> predict();

signals:
    void rankTextChanged();
    void categoryChanged();
    void busyChanged();
    void errorTextChanged();
    void searchedChanged();

private:
    void setErrorText(const QString& text);
    void showMatches(std::vector<CollegeCutoff> matches);
    void hideMatches();

    JeeRepository& m_repository;
    QString m_rankText;
    QString m_category = QStringLiteral("General");
    QString m_errorText;
    bool m_busy = false;
    bool m_searched = false;
    quint64 m_generation = 0;
    CollegeMatchesModel m_matches;
};
