import QtQuick
import Veltrasa

// One Material icon by name, drawn from the icon font.
Text {
    property string name
    property real size: 24
    text: name
    font.family: AppTheme.iconFontFamily
    font.pixelSize: size
    textFormat: Text.PlainText
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    Accessible.ignored: true
}
