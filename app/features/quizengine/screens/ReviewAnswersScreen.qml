import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Veltrasa

// Every question of the attempt with the choice made, the right option and the explanation.
Page {
    id: page
    objectName: "reviewAnswersScreen"

    property QuizResultModel result
    readonly property var bookmarks: UserProgressProvider.bookmarkedQuestionIds

    background: Rectangle { color: Theme.pageBackground }
    focus: true
    Keys.onEscapePressed: page.StackView.view.pop()

    header: PageTopBar {
        title: "Review Answers"
        showBack: true
        onBackClicked: page.StackView.view.pop()
    }

    ListView {
        id: list
        objectName: "reviewList"
        anchors.fill: parent
        clip: true
        spacing: 12
        topMargin: 16
        bottomMargin: 24
        model: page.result ? page.result.reviewItems : []
        ScrollBar.vertical: ScrollBar {}

        delegate: Item {
            id: entry
            required property var modelData
            required property int index
            readonly property string status: modelData.status
            readonly property bool bookmarked: page.bookmarks.indexOf(modelData.questionId) >= 0
            readonly property color statusColor: status === "correct" ? AppTheme.green
                                               : status === "wrong" ? AppTheme.red : AppTheme.grey
            width: list.width
            height: card.height

            Rectangle {
                id: card
                objectName: "reviewCard" + entry.index
                width: Math.min(list.width - 32, 760)
                x: (list.width - width) / 2
                height: content.implicitHeight + 32
                radius: AppTheme.cardRadius
                color: Theme.surface
                border.width: 1.2
                border.color: Qt.rgba(entry.statusColor.r, entry.statusColor.g, entry.statusColor.b,
                                      entry.status === "unattempted" ? 0.3 : 0.4)

                ColumnLayout {
                    id: content
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: 16
                    spacing: 10

                    RowLayout {
                        Layout.fillWidth: true
                        SubjectChip {
                            subjectId: entry.modelData.subjectId
                            label: entry.modelData.number
                            focusPolicy: Qt.NoFocus
                        }
                        Item { Layout.fillWidth: true }
                        ToolButton {
                            objectName: "reviewBookmarkButton" + entry.index
                            implicitWidth: 40
                            implicitHeight: 40
                            text: entry.bookmarked ? "bookmark" : "bookmark_border"
                            font.family: AppTheme.iconFontFamily
                            font.pixelSize: 22
                            font.capitalization: Font.MixedCase
                            Material.foreground: entry.bookmarked ? AppTheme.orange : Theme.secondaryText
                            ToolTip.visible: hovered
                            ToolTip.text: Accessible.name
                            Accessible.name: entry.bookmarked ? "Remove bookmark" : "Bookmark question"
                            onClicked: UserProgressProvider.runToggleBookmark(entry.modelData.questionId)
                        }
                        MaterialIcon {
                            objectName: "reviewStatus" + entry.index
                            name: entry.status === "correct" ? "check_circle" : entry.status === "wrong" ? "cancel" : "remove_circle"
                            size: 24
                            color: entry.statusColor
                            Accessible.ignored: false
                            Accessible.name: entry.status
                        }
                    }
                    Label {
                        Layout.fillWidth: true
                        text: entry.modelData.text
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: 16
                        font.weight: Font.DemiBold
                        color: Theme.text
                    }
                    Repeater {
                        model: entry.modelData.options
                        delegate: Rectangle {
                            required property var modelData
                            readonly property color tone: modelData.marking === "correct" ? AppTheme.green
                                                         : modelData.marking === "wrong" ? AppTheme.red : AppTheme.grey
                            Layout.fillWidth: true
                            implicitHeight: Math.max(44, optionLabel.implicitHeight + 20)
                            radius: 10
                            color: modelData.marking === "plain" ? "transparent" : Qt.rgba(tone.r, tone.g, tone.b, 0.1)
                            border.width: 1
                            border.color: modelData.marking === "plain" ? Qt.rgba(tone.r, tone.g, tone.b, 0.2) : tone
                            Accessible.role: Accessible.StaticText
                            Accessible.name: modelData.letter + ": " + modelData.text
                                             + (modelData.marking === "correct" ? ", correct answer" : modelData.marking === "wrong" ? ", your answer, wrong" : "")
                            RowLayout {
                                anchors.fill: parent
                                anchors.leftMargin: 12
                                anchors.rightMargin: 12
                                spacing: 10
                                Label {
                                    text: modelData.letter
                                    font.weight: Font.Bold
                                    color: Theme.text
                                }
                                Label {
                                    id: optionLabel
                                    Layout.fillWidth: true
                                    text: modelData.text
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    color: Theme.text
                                }
                                MaterialIcon {
                                    visible: modelData.marking !== "plain"
                                    name: modelData.marking === "correct" ? "check" : "close"
                                    size: 20
                                    color: parent.parent.tone
                                }
                            }
                        }
                    }
                    Rectangle {
                        visible: entry.modelData.explanation !== ""
                        Layout.fillWidth: true
                        implicitHeight: 1
                        color: Theme.divider
                    }
                    RowLayout {
                        objectName: "explanation" + entry.index
                        visible: entry.modelData.explanation !== ""
                        Layout.fillWidth: true
                        spacing: 8
                        MaterialIcon { Layout.alignment: Qt.AlignTop; name: "lightbulb"; size: 20; color: AppTheme.orange }
                        Label {
                            Layout.fillWidth: true
                            text: entry.modelData.explanation
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: Theme.secondaryText
                        }
                    }
                }
            }
        }
    }
}
