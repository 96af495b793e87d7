import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Veltrasa

// The stored attempt: score, estimate, counts, time, marks per subject and the way to review.
Page {
    id: page
    objectName: "resultScreen"

    property QuizResultModel result

    background: Rectangle { color: Theme.pageBackground }
    focus: true
    Keys.onEscapePressed: if (StackView.view) StackView.view.pop()

    header: PageTopBar {
        title: "Result & Analysis"
        Button {
            objectName: "resultDoneButton"
            text: "Done"
            flat: true
            font.capitalization: Font.MixedCase
            font.weight: Font.DemiBold
            Material.foreground: "white"
            Accessible.name: "Done"
            onClicked: page.StackView.view.pop(null)
        }
    }

    Component {
        id: reviewPage
        ReviewAnswersScreen {}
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
            width: Math.min(body.width - 32, 760)
            x: (body.width - width) / 2
            y: 20
            spacing: 14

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
                                { label: "Percentile", value: page.result.percentileText },
                                { label: "Est. AIR", value: page.result.rankText },
                                { label: "Accuracy", value: page.result.accuracyText }
                            ] : []
                            delegate: Column {
                                required property var modelData
                                objectName: "heroStat" + modelData.label
                                width: heroRow.width / 3
                                spacing: 2
                                Accessible.role: Accessible.StaticText
                                Accessible.name: modelData.label + " " + modelData.value
                                Label {
                                    width: parent.width
                                    text: modelData.value
                                    elide: Text.ElideRight
                                    font.pixelSize: 20
                                    font.weight: Font.Bold
                                    color: "white"
                                }
                                Label {
                                    text: modelData.label
                                    font.pixelSize: 12
                                    color: Qt.rgba(1, 1, 1, 0.8)
                                }
                            }
                        }
                    }
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 10
                Repeater {
                    model: page.result ? [
                        { label: "Correct", count: page.result.correctCount, tone: AppTheme.green, icon: "check_circle" },
                        { label: "Wrong", count: page.result.wrongCount, tone: AppTheme.red, icon: "cancel" },
                        { label: "Skipped", count: page.result.unattemptedCount, tone: AppTheme.grey, icon: "remove_circle" }
                    ] : []
                    delegate: Rectangle {
                        required property var modelData
                        objectName: "countTile" + modelData.label
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        implicitHeight: 104
                        radius: AppTheme.cardRadius
                        color: Theme.surface
                        border.color: Theme.divider
                        Accessible.role: Accessible.StaticText
                        Accessible.name: modelData.label + " " + modelData.count
                        ColumnLayout {
                            anchors.centerIn: parent
                            spacing: 2
                            MaterialIcon { Layout.alignment: Qt.AlignHCenter; name: modelData.icon; size: 26; color: modelData.tone }
                            Label {
                                Layout.alignment: Qt.AlignHCenter
                                text: modelData.count
                                font.pixelSize: 22
                                font.weight: Font.Bold
                                color: Theme.text
                            }
                            Label {
                                Layout.alignment: Qt.AlignHCenter
                                text: modelData.label
                                font.pixelSize: 12
                                color: Theme.secondaryText
                            }
                        }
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
                    MaterialIcon { name: "timer"; size: 22; color: AppTheme.navy }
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
                visible: page.result && page.result.showChart
                Layout.topMargin: 6
                title: "Subject-wise score"
            }
            Rectangle {
                visible: page.result && page.result.showChart
                Layout.fillWidth: true
                implicitHeight: 180 + 24
                radius: AppTheme.cardRadius
                color: Theme.surface
                border.color: Theme.divider
                Loader {
                    anchors.fill: parent
                    anchors.margins: 12
                    active: page.result && page.result.showChart
                    sourceComponent: SubjectBarChart {
                        bars: page.result.chartBars
                        rangeBottom: page.result.chartBottom
                        rangeTop: page.result.chartTop
                    }
                }
            }

            Button {
                objectName: "reviewAnswersButton"
                Layout.fillWidth: true
                Layout.topMargin: 6
                implicitHeight: 52
                flat: true
                text: "Review answers && explanations"
                font.capitalization: Font.MixedCase
                Accessible.name: "Review answers and explanations"
                onClicked: page.StackView.view.push(reviewPage, { result: page.result })
                background: Rectangle {
                    radius: AppTheme.buttonRadius
                    color: parent.hovered ? Qt.rgba(0.1, 0.24, 0.56, 0.06) : "transparent"
                    border.width: AppTheme.outlinedBorderWidth
                    border.color: Theme.dark ? "#9DB4F0" : AppTheme.navy
                }
                contentItem: Item { Row {
                    spacing: 8
                    anchors.centerIn: parent
                    MaterialIcon { name: "checklist"; size: 20; color: Theme.dark ? "#9DB4F0" : AppTheme.navy; anchors.verticalCenter: parent.verticalCenter }
                    Text {
                        text: "Review answers & explanations"
                        font.pixelSize: AppTheme.buttonLabelSize
                        font.weight: Font.DemiBold
                        color: Theme.dark ? "#9DB4F0" : AppTheme.navy
                        anchors.verticalCenter: parent.verticalCenter
                    }
                } }
            }
        }
    }
}
