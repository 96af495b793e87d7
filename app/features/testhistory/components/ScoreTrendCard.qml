import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltrasa

// The percentage of every attempt in time order with their average; a chart from two attempts on.
Rectangle {
    id: card
    objectName: "scoreTrendCard"
    required property ScoreTrendModel trend

    implicitHeight: content.implicitHeight + 32
    radius: AppTheme.cardRadius
    color: Theme.surface
    border.color: Theme.divider

    ColumnLayout {
        id: content
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12

        RowLayout {
            Layout.fillWidth: true
            SectionHeader {
                Layout.fillWidth: true
                title: card.trend.title
            }
            Label {
                objectName: "trendAverage"
                text: card.trend.averageText
                font.pixelSize: 14
                font.weight: Font.Bold
                color: Theme.emphasis
            }
        }

        Label {
            objectName: "trendHint"
            Layout.fillWidth: true
            visible: !card.trend.showsChart
            text: card.trend.hint
            wrapMode: Text.Wrap
            font.pixelSize: AppTheme.captionSize
            color: Theme.secondaryText
        }

        Loader {
            id: chartLoader
            Layout.fillWidth: true
            Layout.preferredHeight: 160
            visible: card.trend.showsChart
            active: card.trend.showsChart
            sourceComponent: ScoreTrendChart {}
        }
        // Fed from here: the chart's own component cannot see this card.
        Binding { target: chartLoader.item; property: "points"; value: card.trend.points }
        Binding { target: chartLoader.item; property: "lineColor"; value: Theme.emphasis }
        Connections {
            target: chartLoader.item
            ignoreUnknownSignals: true
            function onPointHovered(index) { chartLoader.item.tooltipText = card.trend.pointText(index) }
        }
    }
}
