import QtQuick
import QtQuick.Controls
import QtCharts as Charts
import Veltrasa

// Percentages over attempts as a line with dots over a light fill, fixed at 0..100. The only
// chart of the test history, so Qt Charts stays behind this one component.
Item {
    id: chartBox
    objectName: "scoreTrendChart"

    property var points: []            // oldest first, each 0..100
    property color lineColor: AppTheme.navy
    // Set by the owner when pointHovered asks for the text of that point.
    property string tooltipText
    signal pointHovered(int index)

    property int hoveredIndex: -1
    implicitHeight: 160
    Accessible.role: Accessible.Chart
    Accessible.name: qsTr("Score trend")

    Charts.ChartView {
        id: chart
        anchors.fill: parent
        anchors.margins: -10
        legend.visible: false
        antialiasing: true
        backgroundColor: "transparent"
        plotAreaColor: "transparent"
        dropShadowEnabled: false
        backgroundRoundness: 0
        animationOptions: Charts.ChartView.SeriesAnimations
        animationDuration: 150
        animationEasingCurve.type: Easing.Linear
        margins { left: 0; right: 6; top: 8; bottom: 0 }

        Charts.ValueAxis {
            id: percentAxis
            min: 0
            max: 100
            tickType: Charts.ValueAxis.TicksFixed
            tickCount: 5
            labelFormat: "%.0f"
            labelsColor: Theme.secondaryText
            labelsFont.pixelSize: 11
            lineVisible: false
            gridLineColor: Qt.rgba(AppTheme.grey.r, AppTheme.grey.g, AppTheme.grey.b, 0.15)
            minorGridVisible: false
        }
        // Attempts by index, a little wider than the points so the end dots are whole.
        Charts.ValueAxis {
            id: attemptAxis
            min: -0.15
            max: Math.max(1, chartBox.points.length - 1) + 0.15
            visible: false
        }
        // The fill under the line, then the line with its dots over it.
        Charts.AreaSeries {
            id: area
            axisX: attemptAxis
            axisY: percentAxis
            color: Qt.rgba(chartBox.lineColor.r, chartBox.lineColor.g, chartBox.lineColor.b, 0.08)
            borderWidth: 0
            borderColor: "transparent"
            upperSeries: Charts.LineSeries { id: areaTop }
        }
        Charts.LineSeries {
            id: line
            axisX: attemptAxis
            axisY: percentAxis
            color: chartBox.lineColor
            width: 3
            pointsVisible: true
        }
    }

    ChartPointsFeed {
        series: areaTop
        values: chartBox.points
    }
    ChartPointsFeed {
        series: line
        values: chartBox.points
    }

    // Hover, or a touch, near a dot shows its value above it.
    MouseArea {
        anchors.fill: chart
        hoverEnabled: true
        onPositionChanged: (mouse) => chartBox.hoverNear(mouse.x, mouse.y)
        onPressed: (mouse) => chartBox.hoverNear(mouse.x, mouse.y)
        onExited: chartBox.hoveredIndex = -1
    }

    function dotPosition(index) {
        return chart.mapToPosition(Qt.point(index, chartBox.points[index]), line)
    }

    function hoverNear(x, y) {
        const count = chartBox.points.length
        if (count === 0)
            return
        const value = chart.mapToValue(Qt.point(x, y), line)
        const index = Math.max(0, Math.min(count - 1, Math.round(value.x)))
        const dot = chartBox.dotPosition(index)
        const near = Math.abs(dot.x - x) <= 16 && Math.abs(dot.y - y) <= 24
        chartBox.hoveredIndex = near ? index : -1
        if (near)
            chartBox.pointHovered(index)
    }

    Rectangle {
        id: tooltip
        objectName: "trendTooltip"
        visible: chartBox.hoveredIndex >= 0 && chartBox.hoveredIndex < chartBox.points.length
        readonly property point dot: visible ? chartBox.dotPosition(chartBox.hoveredIndex) : Qt.point(0, 0)
        x: Math.max(0, Math.min(chartBox.width - width, chart.x + dot.x - width / 2))
        y: chart.y + dot.y - height - 8
        width: tipLabel.implicitWidth + 16
        height: tipLabel.implicitHeight + 8
        radius: 6
        color: AppTheme.deepNavy
        Label {
            id: tipLabel
            anchors.centerIn: parent
            text: chartBox.tooltipText
            color: "white"
            font.pixelSize: 12
            font.weight: Font.DemiBold
        }
    }
}
