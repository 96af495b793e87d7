pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltrasa

// The Official PDFs view: exam chips, a banner with the count, then each exam's documents by
// session. A tap opens the document outside the app.
Item {
    id: pane
    required property OfficialDocumentsView view

    LoadStatePane {
        anchors.fill: parent
        load: pane.view.load
        onRetryClicked: pane.view.runLoad()
    }

    ScrollingColumn {
        objectName: "officialList"
        anchors.fill: parent
        visible: pane.view.load.ready
        spacing: 8

        ExamChipRow {
            objectName: "officialExamChips"
            Layout.fillWidth: true
            model: pane.view.examChips
            selected: pane.view.selectedExam
            onChosen: (exam) => pane.view.examFilter = exam
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.topMargin: 4
            Layout.bottomMargin: 4
            implicitHeight: bannerRow.implicitHeight + 24
            radius: AppTheme.cardRadius
            color: Qt.rgba(AppTheme.green.r, AppTheme.green.g, AppTheme.green.b, 0.12)
            RowLayout {
                id: bannerRow
                anchors.fill: parent
                anchors.margins: 12
                spacing: 10
                MaterialIcon { name: "verified"; size: 22; color: AppTheme.green }
                Label {
                    objectName: "officialBanner"
                    Layout.fillWidth: true
                    text: pane.view.banner
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 13
                    color: Theme.text
                }
            }
        }
        Repeater {
            model: pane.view.rows
            delegate: ColumnLayout {
                id: entry
                required property int index
                required property int kind
                required property string text
                required property string docType
                required property color badgeColor
                // Each exam after the first stands 20 px below the one before.
                Layout.fillWidth: true
                Layout.topMargin: entry.kind === OfficialRowKind.ExamHeading && entry.index > 0 ? 20 : 0
                SectionHeader {
                    objectName: "examHeading_" + entry.text
                    Layout.fillWidth: true
                    visible: entry.kind === OfficialRowKind.ExamHeading
                    title: entry.text
                }
                Label {
                    objectName: "sessionHeading_" + entry.text
                    Layout.fillWidth: true
                    Layout.topMargin: 4
                    visible: entry.kind === OfficialRowKind.SessionHeading
                    text: entry.text
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: AppTheme.captionSize
                    font.weight: Font.Bold
                    color: Theme.secondaryText
                }
                OfficialDocumentRow {
                    objectName: "officialDocument_" + entry.index
                    Layout.fillWidth: true
                    visible: entry.kind === OfficialRowKind.Document
                    label: entry.text
                    docType: entry.docType
                    badgeColor: entry.badgeColor
                    onClicked: pane.view.runOpenOfficial(entry.index)
                }
            }
        }
    }
}
