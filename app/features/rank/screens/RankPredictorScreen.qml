pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Veltrasa

// Expected marks and category to an estimated All India Rank. As a tab it has no back button.
Page {
    id: page
    objectName: "rankPredictorScreen"

    property bool showBackButton: false
    property bool showMenu: false
    signal menuClicked()

    background: Rectangle { color: Theme.pageBackground }

    RankPredictorModel { id: predictor }

    header: PageTopBar {
        title: qsTr("JEE Rank Predictor")
        showBack: page.showBackButton
        onBackClicked: Navigation.back()
        showMenu: page.showMenu
        onMenuClicked: page.menuClicked()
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
            width: Math.min(body.width - 32, 640)
            x: (body.width - width) / 2
            y: 20
            spacing: 14

            EstimateNotice {
                Layout.fillWidth: true
                text: qsTr("Estimate only — based on a locally modeled reference curve, not official NTA data.")
            }

            SectionHeader { Layout.fillWidth: true; title: qsTr("Expected marks (out of 300)") }
            RowLayout {
                Layout.fillWidth: true
                Slider {
                    id: marksSlider
                    objectName: "marksSlider"
                    Layout.fillWidth: true
                    from: 0
                    to: 300
                    stepSize: 5
                    snapMode: Slider.SnapAlways
                    value: predictor.marks
                    Accessible.name: qsTr("Expected marks")
                    Material.accent: Theme.emphasis
                    onMoved: predictor.marks = value
                    ToolTip {
                        parent: marksSlider.handle
                        visible: marksSlider.pressed
                        text: Math.round(marksSlider.value)
                    }
                }
                Label {
                    objectName: "marksValue"
                    Layout.preferredWidth: 44
                    horizontalAlignment: Text.AlignRight
                    text: predictor.marksText
                    font.pixelSize: 18
                    font.weight: Font.Bold
                    color: Theme.text
                }
            }

            SectionHeader { Layout.fillWidth: true; title: qsTr("Category") }
            CategoryChips {
                Layout.fillWidth: true
                categories: predictor.categories
                chosen: predictor.category
                onPicked: (category) => predictor.category = category
            }

            PredictButton {
                objectName: "predictButton"
                Layout.fillWidth: true
                Layout.topMargin: 6
                text: qsTr("Predict my rank")
                iconName: "query_stats"
                busy: predictor.busy
                onClicked: predictor.runPredict()
            }

            FormErrorBox {
                objectName: "rankError"
                Layout.fillWidth: true
                text: predictor.errorText
            }

            Rectangle {
                objectName: "rankResultCard"
                visible: predictor.hasEstimate
                Layout.fillWidth: true
                implicitHeight: resultColumn.implicitHeight + 40
                radius: 20
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: AppTheme.navy }
                    GradientStop { position: 1; color: AppTheme.deepNavy }
                }
                ColumnLayout {
                    id: resultColumn
                    anchors.fill: parent
                    anchors.margins: 20
                    spacing: 4
                    Label { objectName: "rankHeading"; text: predictor.rankHeading; color: Qt.rgba(1, 1, 1, 0.8); font.pixelSize: 14 }
                    Label { objectName: "rankText"; text: predictor.rankText; color: "white"; font.pixelSize: 40; font.weight: Font.Black }
                    Label { objectName: "percentileLine"; text: predictor.percentileLine; color: Qt.rgba(1, 1, 1, 0.85); font.pixelSize: 14 }
                }
            }
            OutlinedIconButton {
                objectName: "collegesButton"
                visible: predictor.hasEstimate
                Layout.fillWidth: true
                iconName: "school"
                text: qsTr("See possible colleges")
                onClicked: Navigation.push(Navigation.CollegePredictor, { initialRank: predictor.estimatedRank })
            }
        }
    }
}
