import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltrasa

// A sheet's failure text in red, shown only while there is one.
Label {
    Layout.fillWidth: true
    visible: text !== ""
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    color: Theme.tone(AppTheme.red)
    font.pixelSize: 13
}
