import QtQuick
import QtQuick.Layouts
import Veltrasa

// A surface card of the dashboard holding a column of content.
Rectangle {
    id: card
    default property alias content: column.data
    property alias spacing: column.spacing

    implicitHeight: column.implicitHeight + 32
    radius: AppTheme.cardRadius
    color: Theme.surface

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12
    }
}
