import QtQuick
import Veltrasa

// Fades its child in while sliding it up into place, later for later positions.
Item {
    id: entrance
    default property alias content: holder.data
    property int index: 0
    property int stepDelay: 55
    property int duration: 380

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    Item {
        id: holder
        width: entrance.width
        height: entrance.height
        opacity: 0
        transform: Translate { id: shift; y: entrance.height * 0.12 }
    }

    Timer {
        id: wait
        interval: entrance.stepDelay * entrance.index
        running: true
        onTriggered: motion.start()
    }

    ParallelAnimation {
        id: motion
        NumberAnimation {
            target: holder; property: "opacity"; from: 0; to: 1; duration: entrance.duration
            easing.type: Easing.Bezier; easing.bezierCurve: [0, 0, 0.58, 1, 1, 1]
        }
        NumberAnimation {
            target: shift; property: "y"; from: entrance.height * 0.12; to: 0; duration: entrance.duration
            easing.type: Easing.Bezier; easing.bezierCurve: [0.215, 0.61, 0.355, 1, 1, 1]
        }
    }
}
