#pragma once

#include <QSortFilterProxyModel>
#include <QtQml/qqmlregistration.h>

class QuizPaletteModel;

// The palette narrowed to the questions in one state, or all of them; a question whose state
// changes leaves or joins the list at once.
class QuizPaletteFilterModel : public QSortFilterProxyModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the quiz session")
    Q_PROPERTY(int state READ state WRITE setState NOTIFY stateChanged)

public:
    enum Scope { AllStates = -1 };
    Q_ENUM(Scope)

    explicit QuizPaletteFilterModel(QuizPaletteModel& palette, QObject* parent = nullptr);

    // A QuestionStates::QuestionState, or AllStates.
    int state() const { return m_state; }
    void setState(int state);

signals:
    void stateChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    int m_state = AllStates;
};
