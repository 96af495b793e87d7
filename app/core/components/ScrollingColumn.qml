import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltrasa

// A page body that scrolls: one centred column no wider than the reading width, laid out with
// Layout attached properties.
Flickable {
    id: scroller
    property int maxWidth: AppTheme.contentMaxWidth
    property alias spacing: column.spacing
    default property alias content: column.data

    contentWidth: width
    contentHeight: column.implicitHeight + 40
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    ColumnLayout {
        id: column
        width: Math.min(scroller.width - 32, scroller.maxWidth)
        x: (scroller.width - width) / 2
        y: 16
        spacing: 12
    }
}
