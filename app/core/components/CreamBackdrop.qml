import QtQuick
import Veltrasa

// The warm cream ground of the splash and sign-in pages with drifting study symbols on it.
// `diagonal` runs the cream from the top left to the bottom right instead of top to bottom; a
// page may give the ground its own two colours.
Item {
    id: backdrop
    property bool diagonal: false
    property int symbolCount: 18
    property color topColor: "#F7F3E9"
    property color bottomColor: "#EFE7D5"

    Accessible.ignored: true

    // A plain gradient, turned along the diagonal when asked (the clip trims its corners): cheaper to
    // draw first than a shape, and the start of the app waits for it.
    clip: backdrop.diagonal

    Rectangle {
        readonly property real span: Math.hypot(backdrop.width, backdrop.height)
        anchors.centerIn: parent
        width: backdrop.diagonal ? span : backdrop.width
        height: backdrop.diagonal ? span : backdrop.height
        rotation: backdrop.diagonal ? -Math.atan2(backdrop.width, backdrop.height) * 180 / Math.PI : 0
        gradient: Gradient {
            GradientStop { position: 0; color: backdrop.topColor }
            GradientStop { position: 1; color: backdrop.bottomColor }
        }
    }

    FloatingSymbolsBackground {
        anchors.fill: parent
        count: backdrop.symbolCount
    }
}
