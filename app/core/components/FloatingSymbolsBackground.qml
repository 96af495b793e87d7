import QtQuick
import Veltrasa

// Study symbols drifting slowly and endlessly; draws only, every click passes through.
Item {
    id: backdrop
    objectName: "floatingSymbolsBackground"
    property int count: 0
    property real clock: 0

    clip: true
    Accessible.ignored: true

    FloatingSymbolsModel {
        id: model
        Component.onCompleted: count = backdrop.count
    }

    NumberAnimation on clock {
        from: 0
        to: 1
        duration: 26000
        loops: Animation.Infinite
        running: backdrop.visible
    }

    Repeater {
        model: model.symbols
        delegate: MaterialIcon {
            required property var modelData
            readonly property real theta: 2 * Math.PI * backdrop.clock
            name: modelData.icon
            size: modelData.size
            color: Qt.rgba(modelData.color.r, modelData.color.g, modelData.color.b, modelData.opacity)
            x: modelData.x * backdrop.width + Math.sin(modelData.speed * theta + modelData.phase) * modelData.amplitude
            y: modelData.y * backdrop.height + Math.cos(0.8 * modelData.speed * theta + modelData.phase) * modelData.amplitude
            rotation: 0.22 * Math.sin(modelData.phase + 0.3 * theta) * 180 / Math.PI
        }
    }
}
