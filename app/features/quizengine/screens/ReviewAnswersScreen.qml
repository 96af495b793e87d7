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

    background: Rectangle { color: Theme.pageBackground }
    focus: true
    Keys.onEscapePressed: Navigation.back()

    header: PageTopBar {
        title: qsTr("Review Answers")
        showBack: true
        onBackClicked: Navigation.back()
    }

    ListView {
        id: list
        objectName: "reviewList"
        anchors.fill: parent
        clip: true
        spacing: 12
        topMargin: 16
        bottomMargin: 24
        model: page.result ? page.result.reviewItems : null
        ScrollBar.vertical: ScrollBar {}

        delegate: Item {
            id: entry
            required property int index
            required property string number
            required property string questionId
            required property string subjectId
            required property string text
            required property int status
            required property var options
            required property string explanation
            required property string timeText
            readonly property bool bookmarked: UserProgressProvider.bookmarkedQuestionIds.indexOf(entry.questionId) >= 0
            readonly property color statusColor: entry.status === QuizReviewModel.Correct ? AppTheme.green
                                               : entry.status === QuizReviewModel.Wrong ? AppTheme.red : AppTheme.grey
            width: entry.ListView.view.width
            height: card.height

            Rectangle {
                id: card
                objectName: "reviewCard" + entry.index
                width: Math.min(entry.width - 32, AppTheme.contentMaxWidth)
                x: (entry.width - width) / 2
                height: content.implicitHeight + 32
                radius: AppTheme.cardRadius
                color: Theme.surface
                border.width: 1.2
                border.color: Qt.rgba(entry.statusColor.r, entry.statusColor.g, entry.statusColor.b,
                                      entry.status === QuizReviewModel.Unattempted ? 0.3 : 0.4)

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
                            subjectId: entry.subjectId
                            label: entry.number
                            focusPolicy: Qt.NoFocus
                        }
                        Item { Layout.fillWidth: true }
                        Label {
                            objectName: "reviewTime" + entry.index
                            visible: entry.timeText !== ""
                            text: entry.timeText
                            font.pixelSize: AppTheme.captionSize
                            color: Theme.secondaryText
                            Accessible.name: qsTr("Time spent %1").arg(entry.timeText)
                        }
                        IconToolButton {
                            objectName: "reviewBookmarkButton" + entry.index
                            implicitWidth: 40
                            implicitHeight: 40
                            iconName: entry.bookmarked ? "bookmark" : "bookmark_border"
                            label: entry.bookmarked ? qsTr("Remove bookmark") : qsTr("Bookmark question")
                            showToolTip: true
                            font.pixelSize: 22
                            Material.foreground: entry.bookmarked ? AppTheme.orange : Theme.secondaryText
                            onClicked: UserProgressProvider.runToggleBookmark(entry.questionId)
                        }
                        MaterialIcon {
                            objectName: "reviewStatus" + entry.index
                            name: entry.status === QuizReviewModel.Correct ? "check_circle"
                                : entry.status === QuizReviewModel.Wrong ? "cancel" : "remove_circle"
                            size: 24
                            color: entry.statusColor
                            Accessible.ignored: false
                            Accessible.name: entry.status === QuizReviewModel.Correct ? qsTr("correct")
                                : entry.status === QuizReviewModel.Wrong ? qsTr("wrong") : qsTr("unattempted")
                        }
                    }
                    MathText {
                        Layout.fillWidth: true
                        markup: entry.text
                        font.pixelSize: 16
                        font.weight: Font.DemiBold
                        color: Theme.text
                    }
                    Repeater {
                        model: entry.options
                        delegate: Rectangle {
                            id: optionRow
                            required property var modelData
                            readonly property int marking: optionRow.modelData.marking
                            readonly property color tone: optionRow.marking === QuizReviewModel.RightOption ? AppTheme.green
                                                         : optionRow.marking === QuizReviewModel.WrongChoice ? AppTheme.red : AppTheme.grey
                            Layout.fillWidth: true
                            implicitHeight: Math.max(44, optionLabel.implicitHeight + 20)
                            radius: 10
                            color: optionRow.marking === QuizReviewModel.Plain ? "transparent" : Qt.rgba(optionRow.tone.r, optionRow.tone.g, optionRow.tone.b, 0.1)
                            border.width: 1
                            border.color: optionRow.marking === QuizReviewModel.Plain ? Qt.rgba(optionRow.tone.r, optionRow.tone.g, optionRow.tone.b, 0.2) : optionRow.tone
                            Accessible.role: Accessible.StaticText
                            Accessible.name: optionRow.modelData.letter + ": " + MathMarkup.plainText(optionRow.modelData.text)
                                             + (optionRow.marking === QuizReviewModel.RightOption ? qsTr(", correct answer")
                                                : optionRow.marking === QuizReviewModel.WrongChoice ? qsTr(", your answer, wrong") : "")
                            RowLayout {
                                anchors.fill: parent
                                anchors.leftMargin: 12
                                anchors.rightMargin: 12
                                spacing: 10
                                Label {
                                    text: optionRow.modelData.letter
                                    font.weight: Font.Bold
                                    color: Theme.text
                                }
                                MathText {
                                    id: optionLabel
                                    Layout.fillWidth: true
                                    markup: optionRow.modelData.text
                                    color: Theme.text
                                }
                                MaterialIcon {
                                    visible: optionRow.marking !== QuizReviewModel.Plain
                                    name: optionRow.marking === QuizReviewModel.RightOption ? "check" : "close"
                                    size: 20
                                    color: optionRow.tone
                                }
                            }
                        }
                    }
                    Rectangle {
                        visible: entry.explanation !== ""
                        Layout.fillWidth: true
                        implicitHeight: 1
                        color: Theme.divider
                    }
                    RowLayout {
                        objectName: "explanation" + entry.index
                        visible: entry.explanation !== ""
                        Layout.fillWidth: true
                        spacing: 8
                        MaterialIcon { Layout.alignment: Qt.AlignTop; name: "lightbulb"; size: 20; color: AppTheme.orange }
                        MathText {
                            Layout.fillWidth: true
                            markup: entry.explanation
                            color: Theme.secondaryText
                        }
                    }
                }
            }
        }
    }
}
