import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltrasa

// The top of a code page: a large icon, what happened to the code, and the address in bold.
ColumnLayout {
    id: header
    property string icon
    property string introLine
    property string email

    spacing: 6

    MaterialIcon {
        Layout.alignment: Qt.AlignHCenter
        Layout.bottomMargin: 8
        name: header.icon
        size: AppTheme.formIconSize
        color: Theme.formAccent
    }
    Label {
        objectName: "codeIntroLine"
        Layout.fillWidth: true
        text: header.introLine
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        font.pixelSize: AppTheme.formTextSize
        color: Theme.secondaryText
    }
    Label {
        objectName: "codeEmail"
        Layout.fillWidth: true
        text: header.email
        textFormat: Text.PlainText
        wrapMode: Text.WrapAnywhere
        horizontalAlignment: Text.AlignHCenter
        font.pixelSize: 16
        font.weight: Font.Bold
        color: Theme.text
    }
}
