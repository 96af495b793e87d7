import QtQuick
import QtQuick.Shapes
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

    Shape {
        anchors.fill: parent
        ShapePath {
            strokeWidth: -1
            fillGradient: LinearGradient {
                x1: 0
                y1: 0
                x2: backdrop.diagonal ? backdrop.width : 0
                y2: backdrop.height
                GradientStop { position: 0; color: backdrop.topColor }
                GradientStop { position: 1; color: backdrop.bottomColor }
            }
            startX: 0; startY: 0
            PathLine { x: backdrop.width; y: 0 }
            PathLine { x: backdrop.width; y: backdrop.height }
            PathLine { x: 0; y: backdrop.height }
            PathLine { x: 0; y: 0 }
        }
    }

    FloatingSymbolsBackground {
        anchors.fill: parent
        count: backdrop.symbolCount
    }
}
