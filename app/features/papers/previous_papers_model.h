#pragma once

#include "features/papers/chapter_practice_view.h"
#include "features/papers/official_documents_view.h"
#include "features/papers/papers_view.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class Clock;
class ExternalLinks;
class JeeRepository;

// The previous papers page: three views chosen with a segmented control, whose loads all start
// when the page is made and are not repeated while it lives.
class PreviousPapersModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ViewMode viewMode READ viewMode WRITE setViewMode NOTIFY viewModeChanged)
    // { mode, label, icon } of each segment, in order.
    Q_PROPERTY(QVariantList segments READ segments CONSTANT)
    Q_PROPERTY(PapersView* papers READ papers CONSTANT)
    Q_PROPERTY(ChapterPracticeView* byChapter READ byChapter CONSTANT)
    Q_PROPERTY(OfficialDocumentsView* official READ official CONSTANT)

public:
    enum ViewMode {
        Papers,
        ByChapter,
        Official,
    };
    Q_ENUM(ViewMode)

    explicit PreviousPapersModel(QObject* parent = nullptr);
    PreviousPapersModel(JeeRepository& repository, const Clock& clock, ExternalLinks& links, QObject* parent = nullptr);

    ViewMode viewMode() const { return m_viewMode; }
    void setViewMode(ViewMode mode);
    static QVariantList segments();
    PapersView* papers() { return &m_papers; }
    ChapterPracticeView* byChapter() { return &m_byChapter; }
    OfficialDocumentsView* official() { return &m_official; }

    // The three loads, started together.
    Q_INVOKABLE void runLoad();

signals:
    void viewModeChanged();

private:
    ViewMode m_viewMode = Papers;
    PapersView m_papers;
    ChapterPracticeView m_byChapter;
    OfficialDocumentsView m_official;
};
