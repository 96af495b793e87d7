pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltrasa

// Past papers in three views: the papers as timed tests, practice by chapter, and the official
// documents on the download service.
FeatureGate {
    id: gate
    objectName: "previousPapersScreen"
    featureKey: "previous_papers"
    featureTitle: qsTr("Previous Papers")

    function isShown() {
        return gate.StackView.status === StackView.Active || gate.StackView.status === StackView.Activating
    }

    Page {
        id: page
        anchors.fill: parent
        background: Rectangle { color: Theme.pageBackground }

        header: PageTopBar {
            title: qsTr("Previous Papers")
            showBack: true
            onBackClicked: Navigation.back()
        }

        PreviousPapersModel { id: papers }
        Component.onCompleted: papers.runLoad()

        Connections {
            target: papers.byChapter
            function onQuizReady(session) {
                if (gate.isShown())
                    Navigation.push(Navigation.Quiz, { session: session })
                else
                    session.close()
            }
            function onMessage(text) { if (gate.isShown()) toast.show(text) }
        }
        Connections {
            target: papers.official
            function onMessage(text) { if (gate.isShown()) toast.show(text) }
        }

        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            ViewModeSegments {
                objectName: "viewModeSegments"
                Layout.fillWidth: true
                Layout.maximumWidth: AppTheme.contentMaxWidth
                Layout.alignment: Qt.AlignHCenter
                Layout.margins: 16
                Layout.bottomMargin: 0
                segments: papers.segments
                current: papers.viewMode
                onChosen: (mode) => papers.viewMode = mode
            }
            PapersPane {
                objectName: "papersPane"
                Layout.fillWidth: true
                Layout.fillHeight: true
                visible: papers.viewMode === PreviousPapersModel.Papers
                view: papers.papers
                onPaperChosen: (instructions) => sheet.showTestInstructionsSheet(instructions)
            }
            ByChapterPane {
                objectName: "byChapterPane"
                Layout.fillWidth: true
                Layout.fillHeight: true
                visible: papers.viewMode === PreviousPapersModel.ByChapter
                view: papers.byChapter
            }
            OfficialPane {
                objectName: "officialPane"
                Layout.fillWidth: true
                Layout.fillHeight: true
                visible: papers.viewMode === PreviousPapersModel.Official
                view: papers.official
            }
        }

        TestInstructionsSheet { id: sheet }

        TransientMessage { id: toast }
    }
}
