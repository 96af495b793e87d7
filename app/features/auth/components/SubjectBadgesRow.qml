import QtQuick
import Veltrasa

// The three subjects as badges; each pops in on its own stretch of the page's entrance.
Row {
    id: row
    objectName: "subjectBadgesRow"
    // The page's entrance timeline, 0 to 1.
    property real progress: 1

    spacing: 28

    Repeater {
        model: [
            { name: qsTr("Physics"), icon: "science", tone: "#2E6FE0" },
            { name: qsTr("Chemistry"), icon: "biotech", tone: "#2FAE73" },
            { name: qsTr("Maths"), icon: "functions", tone: "#D1481E" }
        ]
        // The row hands each badge its timeline: a delegate sees only what its model gives it.
        onItemAdded: (index, item) => item.entrance = Qt.binding(() => row.progress)
        delegate: SubjectBadge {
            id: badge
            required property var modelData
            required property int index
            property real entrance: 1
            objectName: "subjectBadge_" + modelData.name
            name: modelData.name
            icon: modelData.icon
            tone: modelData.tone
            scale: pop.value

            EasedInterval {
                id: pop
                begin: Math.min(1, 0.30 + 0.12 * badge.index)
                end: Math.min(1, 0.75 + 0.12 * badge.index)
                curve: EasedInterval.ElasticOut
                progress: badge.entrance
            }
        }
    }
}
