pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltrasa

// The chapters with the most questions in the error log, each as a bar against the largest.
Rectangle {
    id: card
    objectName: "weakestChaptersCard"
    required property WeakChaptersModel entries

    implicitHeight: content.implicitHeight + 32
    radius: AppTheme.cardRadius
    color: Theme.surface
    border.color: Theme.divider

    ColumnLayout {
        id: content
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            SectionHeader {
                Layout.fillWidth: true
                title: qsTr("Weakest chapters")
            }
            Label {
                Layout.fillWidth: true
                text: qsTr("Most wrong answers in your error log")
                wrapMode: Text.Wrap
                font.pixelSize: AppTheme.captionSize
                color: Theme.secondaryText
            }
        }

        Repeater {
            model: card.entries
            delegate: RowLayout {
                id: entry
                required property int index
                required property string chapterName
                required property string subjectId
                required property color subjectColor
                required property int count
                required property real fraction

                objectName: "weakChapter_" + entry.index
                Layout.fillWidth: true
                spacing: 12
                Accessible.role: Accessible.StaticText
                Accessible.name: entry.chapterName + ", " + entry.count

                SubjectChip {
                    subjectId: entry.subjectId
                    label: ""
                    focusPolicy: Qt.NoFocus
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 6
                    Label {
                        Layout.fillWidth: true
                        text: entry.chapterName
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font.pixelSize: 14
                        font.weight: Font.DemiBold
                        color: Theme.text
                    }
                    Rectangle {
                        Layout.fillWidth: true
                        implicitHeight: 5
                        radius: height / 2
                        color: Qt.rgba(AppTheme.grey.r, AppTheme.grey.g, AppTheme.grey.b, 0.12)
                        Rectangle {
                            width: parent.width * entry.fraction
                            height: parent.height
                            radius: height / 2
                            color: entry.subjectColor
                        }
                    }
                }
                Label {
                    text: entry.count
                    font.pixelSize: 14
                    font.weight: Font.Bold
                    color: Theme.text
                }
            }
        }
    }
}
