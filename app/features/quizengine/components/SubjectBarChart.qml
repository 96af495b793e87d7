pragma ComponentBehavior: Bound
import QtQuick
import QtCharts as Charts
import Veltrasa

// Marks per subject as bars from the zero line; the range and order come from the result model.
// The only chart of the quiz pages, so Qt Charts stays behind this one component.
Item {
    id: chartBox
    objectName: "subjectBarChart"

    property var bars: []          // [{ label, marks, color }]
    property real rangeBottom: -3.2
    property real rangeTop: 8

    implicitHeight: 180
    // 1, 2 or 5 times a power of ten, about four steps over the range.
    readonly property real tickStep: {
        const raw = Math.max(1, (chartBox.rangeTop - chartBox.rangeBottom) / 4)
        const power = Math.pow(10, Math.floor(Math.log(raw) / Math.LN10))
        const scaled = raw / power
        return (scaled <= 1 ? 1 : scaled <= 2 ? 2 : scaled <= 5 ? 5 : 10) * power
    }
    Accessible.role: Accessible.Chart
    Accessible.name: qsTr("Subject-wise score: ") + chartBox.bars.map(b => b.label + " " + Math.round(b.marks)).join(", ")

    Charts.ChartView {
        id: chart
        anchors.fill: parent
        anchors.margins: -8
        legend.visible: false
        antialiasing: true
        backgroundColor: "transparent"
        plotAreaColor: "transparent"
        animationOptions: Charts.ChartView.SeriesAnimations
        animationDuration: 150
        margins { left: 0; right: 0; top: 0; bottom: 0 }

        Charts.ValueAxis {
            id: valueAxis
            min: chartBox.rangeBottom
            max: chartBox.rangeTop
            gridVisible: false
            lineVisible: false
            labelFormat: "%.0f"
            labelsColor: Theme.secondaryText
            labelsFont.pixelSize: 11
            // Whole-number ticks through zero.
            tickType: Charts.ValueAxis.TicksDynamic
            tickAnchor: 0
            tickInterval: chartBox.tickStep
        }
        Charts.BarCategoryAxis {
            id: categoryAxis
            categories: chartBox.bars.map(b => b.label)
            gridVisible: false
            lineVisible: false
            labelsColor: Theme.text
            labelsFont.pixelSize: 12
        }
        // Stacked so that each subject's bar stands centred over its own label.
        Charts.StackedBarSeries {
            id: series
            axisX: categoryAxis
            axisY: valueAxis
            barWidth: Math.min(0.9, 28 * Math.max(1, chartBox.bars.length) / Math.max(1, chart.plotArea.width))
            labelsVisible: false
        }
    }

    // One BarSet per subject so each bar keeps its own colour; a set holds zero off its own slot.
    function rebuild() {
        series.clear()
        const bars = chartBox.bars
        for (let i = 0; i < bars.length; ++i) {
            const values = bars.map((b, k) => k === i ? b.marks : 0)
            const set = series.append(bars[i].label, values)
            set.color = bars[i].color
            set.borderColor = bars[i].color
        }
    }
    onBarsChanged: chartBox.rebuild()
    Component.onCompleted: chartBox.rebuild()
}
