import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltrasa

// The stored attempt: score, estimate, counts, time, marks per subject and the way to review.
Page {
    id: page
    objectName: "resultScreen"

    property QuizResultModel result

    background: Rectangle { color: Theme.pageBackground }
    focus: true
    Keys.onEscapePressed: Navigation.back()

    header: PageTopBar {
        title: qsTr("Result & Analysis")
        Button {
            objectName: "resultDoneButton"
            text: qsTr("Done")
            flat: true
            font.weight: Font.DemiBold
            Accessible.name: qsTr("Done")
            // Back to where the quiz was opened from, however deep the stack.
            onClicked: Navigation.backToFirst()
        }
    }

    Flickable {
        id: body
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 40
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            width: Math.min(body.width - 32, AppTheme.contentMaxWidth)
            x: (body.width - width) / 2
            y: 20
            spacing: 14

            Rectangle {
                objectName: "endNote"
                Layout.fillWidth: true
                visible: endNoteText.text !== ""
                implicitHeight: endNoteRow.implicitHeight + 24
                radius: AppTheme.messageRadius
                color: Theme.surface
                border.color: Theme.tone(AppTheme.red)
                border.width: 1
                RowLayout {
                    id: endNoteRow
                    anchors.fill: parent
                    anchors.margins: 12
                    spacing: 10
                    MaterialIcon { name: "timer_off"; size: 20; color: Theme.tone(AppTheme.red) }
                    Label {
                        id: endNoteText
                        objectName: "endNoteText"
                        Layout.fillWidth: true
                        text: page.result ? page.result.endNote : ""
                        wrapMode: Text.Wrap
                        color: Theme.text
                        font.pixelSize: AppTheme.bodyTextSize
                        font.weight: Font.DemiBold
                    }
                }
            }

            Rectangle {
                objectName: "summaryCard"
                Layout.fillWidth: true
                implicitHeight: summary.implicitHeight + 40
                radius: 20
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: AppTheme.navy }
                    GradientStop { position: 1; color: AppTheme.deepNavy }
                }
                ColumnLayout {
                    id: summary
                    anchors.fill: parent
                    anchors.margins: 20
                    spacing: 4
                    Label {
                        Layout.fillWidth: true
                        text: page.result ? page.result.testTitle : ""
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.pixelSize: 15
                        color: Qt.rgba(1, 1, 1, 0.85)
                    }
                    Label {
                        objectName: "resultScore"
                        text: page.result ? page.result.scoreText : ""
                        font.pixelSize: 48
                        font.weight: Font.Black
                        color: "white"
                    }
                    Label {
                        text: page.result ? page.result.outOfText : ""
                        font.pixelSize: 14
                        color: Qt.rgba(1, 1, 1, 0.8)
                    }
                    Row {
                        id: heroRow
                        Layout.fillWidth: true
                        Layout.topMargin: 14
                        Repeater {
                            model: page.result ? [
                                { name: "Percentile", label: qsTr("Percentile"), value: page.result.percentileText },
                                { name: "Est. AIR", label: qsTr("Est. AIR"), value: page.result.rankText },
                                { name: "Accuracy", label: qsTr("Accuracy"), value: page.result.accuracyText }
                            ] : []
                            delegate: Column {
                                id: heroStat
                                required property var modelData
                                objectName: "heroStat" + heroStat.modelData.name
                                width: heroStat.parent.width / 3
                                spacing: 2
                                Accessible.role: Accessible.StaticText
                                Accessible.name: heroStat.modelData.label + " " + heroStat.modelData.value
                                Label {
                                    width: heroStat.width
                                    text: heroStat.modelData.value
                                    elide: Text.ElideRight
                                    font.pixelSize: 20
                                    font.weight: Font.Bold
                                    color: "white"
                                }
                                Label {
                                    text: heroStat.modelData.label
                                    font.pixelSize: 12
                                    color: Qt.rgba(1, 1, 1, 0.8)
                                }
                            }
                        }
                    }
                    Label {
                        objectName: "scaleNote"
                        Layout.fillWidth: true
                        Layout.topMargin: 6
                        visible: text !== ""
                        text: page.result ? page.result.scaleNote : ""
                        wrapMode: Text.Wrap
                        font.pixelSize: 12
                        font.italic: true
                        color: Qt.rgba(1, 1, 1, 0.8)
                    }
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 10
                Repeater {
                    model: page.result ? [
                        { name: "Correct", label: qsTr("Correct"), count: page.result.correctCount, tone: AppTheme.green, icon: "check_circle" },
                        { name: "Wrong", label: qsTr("Wrong"), count: page.result.wrongCount, tone: AppTheme.red, icon: "cancel" },
                        { name: "Skipped", label: qsTr("Skipped"), count: page.result.unattemptedCount, tone: AppTheme.grey, icon: "remove_circle" }
                    ] : []
                    delegate: ResultStatTile {
                        id: countTile
                        required property var modelData
                        objectName: "countTile" + countTile.modelData.name
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        iconName: countTile.modelData.icon
                        tone: countTile.modelData.tone
                        value: String(countTile.modelData.count)
                        label: countTile.modelData.label
                    }
                }
            }

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 56
                radius: AppTheme.cardRadius
                color: Theme.surface
                border.color: Theme.divider
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 16
                    spacing: 10
                    MaterialIcon { name: "timer"; size: 22; color: Theme.emphasis }
                    Label {
                        objectName: "timeTakenLabel"
                        Layout.fillWidth: true
                        text: page.result ? page.result.timeTakenText : ""
                        font.pixelSize: 15
                        font.weight: Font.DemiBold
                        color: Theme.text
                    }
                }
            }

            SectionHeader {
                visible: page.result && page.result.timed
                Layout.topMargin: 6
                title: qsTr("Time per question")
            }
            RowLayout {
                visible: page.result && page.result.timed
                Layout.fillWidth: true
                spacing: 10
                Repeater {
                    model: page.result ? [
                        { name: "Correct", label: qsTr("On correct"), value: page.result.timeOnCorrectText, tone: AppTheme.green, icon: "check_circle" },
                        { name: "Wrong", label: qsTr("On wrong"), value: page.result.timeOnWrongText, tone: AppTheme.red, icon: "cancel" },
                        { name: "Unattempted", label: qsTr("On unattempted"), value: page.result.timeOnUnattemptedText, tone: AppTheme.grey, icon: "remove_circle" }
                    ] : []
                    delegate: ResultStatTile {
                        id: timeTile
                        required property var modelData
                        objectName: "timeOn" + timeTile.modelData.name
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        iconName: timeTile.modelData.icon
                        tone: timeTile.modelData.tone
                        value: timeTile.modelData.value
                        label: timeTile.modelData.label
                        valueSize: 17
                    }
                }
            }
            Rectangle {
                objectName: "slowestQuestions"
                visible: page.result && page.result.timed
                Layout.fillWidth: true
                implicitHeight: slowest.implicitHeight + 24
                radius: AppTheme.cardRadius
                color: Theme.surface
                border.color: Theme.divider
                ColumnLayout {
                    id: slowest
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: 12
                    spacing: 8
                    Label {
                        text: qsTr("Slowest questions")
                        font.pixelSize: AppTheme.cardTitleSize
                        font.weight: Font.DemiBold
                        color: Theme.text
                    }
                    Repeater {
                        model: page.result ? page.result.slowestQuestions : null
                        delegate: RowLayout {
                            id: slowRow
                            required property int index
                            required property string number
                            required property string timeText
                            required property int status
                            required property string verdict
                            readonly property color tone: slowRow.status === QuizReviewModel.Correct ? AppTheme.green
                                                        : slowRow.status === QuizReviewModel.Wrong ? AppTheme.red : AppTheme.grey
                            objectName: "slowQuestion" + slowRow.index
                            Layout.fillWidth: true
                            spacing: 10
                            Accessible.role: Accessible.StaticText
                            Accessible.name: slowRow.number + ", " + slowRow.timeText + ", " + slowRow.verdict
                            Label {
                                Layout.preferredWidth: 44
                                text: slowRow.number
                                font.weight: Font.Bold
                                color: Theme.text
                            }
                            Label {
                                objectName: "slowQuestionTime" + slowRow.index
                                Layout.fillWidth: true
                                text: slowRow.timeText
                                color: Theme.text
                            }
                            MaterialIcon {
                                name: slowRow.status === QuizReviewModel.Correct ? "check_circle"
                                    : slowRow.status === QuizReviewModel.Wrong ? "cancel" : "remove_circle"
                                size: 18
                                color: slowRow.tone
                            }
                            Label {
                                objectName: "slowQuestionVerdict" + slowRow.index
                                text: slowRow.verdict
                                font.pixelSize: AppTheme.smallTextSize
                                color: Theme.secondaryText
                            }
                        }
                    }
                }
            }

            SectionHeader {
                visible: page.result && page.result.showChart
                Layout.topMargin: 6
                title: qsTr("Subject-wise score")
            }
            Rectangle {
                visible: page.result && page.result.showChart
                Layout.fillWidth: true
                implicitHeight: 180 + 24
                radius: AppTheme.cardRadius
                color: Theme.surface
                border.color: Theme.divider
                Loader {
                    id: chartLoader
                    anchors.fill: parent
                    anchors.margins: 12
                    active: page.result && page.result.showChart
                    sourceComponent: SubjectBarChart {}
                }
                // Fed from here: the chart's own component cannot see this page.
                Binding { target: chartLoader.item; property: "rangeBottom"; value: page.result ? page.result.chartBottom : 0 }
                Binding { target: chartLoader.item; property: "rangeTop"; value: page.result ? page.result.chartTop : 0 }
                Binding { target: chartLoader.item; property: "bars"; value: page.result ? page.result.chartBars : [] }
            }

            OutlinedIconButton {
                objectName: "reviewAnswersButton"
                Layout.fillWidth: true
                Layout.topMargin: 6
                iconName: "checklist"
                text: qsTr("Review answers & explanations")
                onClicked: Navigation.push(Navigation.AnswerReview, { result: page.result })
            }
        }
    }
}
