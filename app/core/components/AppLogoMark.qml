import QtQuick
import Veltrasa

// The sun mark: a gold glow, eight rays, a gold ring and a sage core, in a size × size square.
// The glow reaches past the square on purpose, so the canvas is larger than the item.
Item {
    id: mark
    property real size: 34
    implicitWidth: size
    implicitHeight: size
    Accessible.role: Accessible.Graphic
    Accessible.name: qsTr("Veltrasa")

    Canvas {
        id: canvas
        readonly property real reach: 0.78 * mark.size
        width: Math.ceil(2 * reach)
        height: width
        x: mark.size / 2 - width / 2
        y: mark.size / 2 - height / 2
        renderStrategy: Canvas.Cooperative
        onPaint: {
            const ctx = getContext("2d")
            const w = mark.size
            const cx = width / 2
            const cy = height / 2
            const r = 0.3 * w
            ctx.reset()

            const glow = ctx.createRadialGradient(cx, cy, 0, cx, cy, 2.6 * r)
            glow.addColorStop(0, Qt.rgba(0xDE / 255, 0xA3 / 255, 0x3E / 255, 0.45))
            glow.addColorStop(1, Qt.rgba(0xDE / 255, 0xA3 / 255, 0x3E / 255, 0))
            ctx.fillStyle = glow
            ctx.beginPath()
            ctx.arc(cx, cy, 2.6 * r, 0, 2 * Math.PI)
            ctx.fill()

            ctx.strokeStyle = "#DEA33E"
            ctx.lineCap = "round"
            ctx.lineWidth = 0.045 * w
            for (let k = 0; k < 8; ++k) {
                const angle = k * Math.PI / 4
                const inner = 1.28 * r
                const outer = 1.28 * r + 0.14 * w
                ctx.beginPath()
                ctx.moveTo(cx + Math.cos(angle) * inner, cy + Math.sin(angle) * inner)
                ctx.lineTo(cx + Math.cos(angle) * outer, cy + Math.sin(angle) * outer)
                ctx.stroke()
            }

            ctx.lineWidth = 0.042 * w
            ctx.beginPath()
            ctx.arc(cx, cy, r, 0, 2 * Math.PI)
            ctx.stroke()

            ctx.fillStyle = "#93C4B1"
            ctx.beginPath()
            ctx.arc(cx, cy, r - 0.03 * w, 0, 2 * Math.PI)
            ctx.fill()
        }
    }
}
