import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltrasa

// A bottom sheet about one account: the account's name and e-mail above the sheet's own rows.
BottomSheet {
    id: sheet
    property var account

    Label {
        objectName: "sheetName"
        Layout.fillWidth: true
        text: sheet.account ? sheet.account.displayName : ""
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        color: Theme.text
        font.pixelSize: 19
        font.weight: Font.Bold
    }
    Label {
        objectName: "sheetEmail"
        Layout.fillWidth: true
        Layout.bottomMargin: 6
        text: sheet.account ? sheet.account.email : ""
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        color: Theme.secondaryText
        font.pixelSize: 13
    }
}
