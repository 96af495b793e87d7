pragma ComponentBehavior: Bound
import QtQuick
import Veltrasa

// Study symbols drifting slowly and endlessly; draws only, every click passes through.
Item {
    id: backdrop
    objectName: "floatingSymbolsBackground"
    property int count: 0
    property real clock: 0
    // Drawn for mood only: contrast checks pass it by.
    readonly property bool decorative: true

    clip: true
    Accessible.ignored: true

    FloatingSymbolsModel {
        id: symbols
    }

    // The symbols join once the window has shown a frame: the first frame of the app never waits
    // for their glyphs.
    Connections {
        target: backdrop.Window.window
        enabled: symbols.count !== backdrop.count
        function onFrameSwapped() { symbols.count = backdrop.count }
    }

    NumberAnimation on clock {
        from: 0
        to: 1
        duration: 26000
        loops: Animation.Infinite
        running: backdrop.visible
    }

    Repeater {
        model: symbols
        delegate: MaterialIcon {
            required property string icon
            required property real originX
            required property real originY
            required property real iconSize
            required property real amplitude
            required property real speed
            required property real phase
            required property real alpha
            required property color tint
            readonly property real theta: 2 * Math.PI * backdrop.clock
            name: icon
            size: iconSize
            color: Qt.rgba(tint.r, tint.g, tint.b, alpha)
            x: originX * backdrop.width + Math.sin(speed * theta + phase) * amplitude
            y: originY * backdrop.height + Math.cos(0.8 * speed * theta + phase) * amplitude
            rotation: 0.22 * Math.sin(phase + 0.3 * theta) * 180 / Math.PI
        }
    }
}
