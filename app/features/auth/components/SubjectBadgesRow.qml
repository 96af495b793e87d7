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
            { name: "Physics", icon: "science", tone: "#2E6FE0" },
            { name: "Chemistry", icon: "biotech", tone: "#2FAE73" },
            { name: "Maths", icon: "functions", tone: "#D1481E" }
        ]
        delegate: SubjectBadge {
            required property var modelData
            required property int index
            objectName: "subjectBadge_" + modelData.name
            name: modelData.name
            icon: modelData.icon
            tone: modelData.tone
            scale: pop.value

            EasedInterval {
                id: pop
                begin: Math.min(1, 0.30 + 0.12 * index)
                end: Math.min(1, 0.75 + 0.12 * index)
                curve: EasedInterval.ElasticOut
                progress: row.progress
            }
        }
    }
}
