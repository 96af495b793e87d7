import QtQuick
import QtQuick.Controls
import Veltrasa

// A page whose content comes in a later update: its title and an honest note, nothing more.
Page {
    id: page
    property bool showBack: false
    property bool showMenu: false
    signal menuClicked()

    objectName: "plainPage_" + title
    background: Rectangle { color: Theme.pageBackground }

    header: PageTopBar {
        title: page.title
        showBack: page.showBack
        onBackClicked: Navigation.back()
        showMenu: page.showMenu
        onMenuClicked: page.menuClicked()
    }

    Label {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, AppTheme.formMaxWidth)
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: qsTr("This page is not available yet.")
        color: Theme.secondaryText
        font.pixelSize: 15
    }
}
