#pragma once

#include "core/utils/load_state.h"
#include "data/repositories/jee_repository.h"
#include "features/papers/official_rows_model.h"

#include <QCoroTask>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class ExternalLinks;

// The Official PDFs view: the documents on the download service, grouped by exam and session,
// each opened outside the app.
class OfficialDocumentsView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the papers page's model")
    Q_PROPERTY(LoadState* load READ loadState CONSTANT)
    Q_PROPERTY(QStringList examChips READ examChips NOTIFY examChipsChanged)
    // What the learner chose; the chips show selectedExam.
    Q_PROPERTY(QString examFilter READ examFilter WRITE setExamFilter NOTIFY examFilterChanged)
    // The filter when it is one of the chips, otherwise "All"; follows both.
    Q_PROPERTY(QString selectedExam READ selectedExam NOTIFY selectedExamChanged)
    // Counts the shown documents; follows the selected exam.
    Q_PROPERTY(QString banner READ banner NOTIFY bannerChanged)
    Q_PROPERTY(OfficialRowsModel* rows READ rows CONSTANT)

public:
    OfficialDocumentsView(JeeRepository& repository, ExternalLinks& links, QObject* parent = nullptr);

    LoadState* loadState() { return &m_load; }
    QStringList examChips() const { return m_examChips; }
    QString examFilter() const { return m_examFilter; }
    void setExamFilter(const QString& exam);
    QString selectedExam() const { return m_selectedExam; }
    QString banner() const { return m_banner; }
    OfficialRowsModel* rows() { return &m_rows; }

    Q_INVOKABLE void runLoad();
    QCoro::Task<void> load();

    // Hands the document of `row` to the system; message() says when it was refused.
    Q_INVOKABLE void runOpenOfficial(int row);
    QCoro::Task<void> openOfficial(OfficialPaper document);

signals:
    void examChipsChanged();
    void examFilterChanged();
    void selectedExamChanged();
    void bannerChanged();
    void message(const QString& text);

private:
    void showSelectedDocuments();

    JeeRepository& m_repository;
    ExternalLinks& m_links;
    LoadState m_load;
    SharedList<OfficialPaper> m_documents;
    QStringList m_examChips;
    QString m_examFilter;
    QString m_selectedExam;
    QString m_banner;
    OfficialRowsModel m_rows;
};
