import QtQuick
import Veltrasa

// A small pill: bold text in its colour on the same colour, faint.
Item {
    id: tag
    property string text
    property color color: AppTheme.navy

    implicitWidth: label.implicitWidth + 14
    implicitHeight: label.implicitHeight + 6
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Qt.rgba(tag.color.r, tag.color.g, tag.color.b, 0.14)
    }
    Text {
        id: label
        objectName: "tagText"
        anchors.centerIn: parent
        text: tag.text
        textFormat: Text.PlainText
        color: Theme.tone(tag.color)
        font.pixelSize: 11
        font.weight: Font.Bold
    }
}
