import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Veltrasa

// The bar over a page, flat in the page's own colour: an optional back button, the title on one
// line, then actions. Its icons and flat buttons take the bar's text colour through Material.foreground.
ToolBar {
    id: bar
    property string title
    property bool showBack: false
    property bool showMenu: false
    default property alias actions: actionRow.data

    signal backClicked()
    signal menuClicked()

    Material.foreground: Theme.topBarText
    Material.elevation: 0
    height: 56
    background: Rectangle {
        objectName: "topBarBackground"
        color: Theme.pageBackground
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: bar.showBack || bar.showMenu ? 4 : 16
        anchors.rightMargin: 8
        spacing: 4

        IconToolButton {
            objectName: "topBarBackButton"
            visible: bar.showBack
            iconName: "arrow_back"
            label: qsTr("Back")
            onClicked: bar.backClicked()
        }
        IconToolButton {
            objectName: "menuButton"
            visible: bar.showMenu
            iconName: "menu"
            label: qsTr("Open menu")
            onClicked: bar.menuClicked()
        }
        Label {
            objectName: "topBarTitle"
            Layout.fillWidth: true
            text: bar.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pixelSize: AppTheme.topBarTitleSize
            font.weight: Font.Bold
            color: Theme.topBarText
        }
        RowLayout {
            id: actionRow
            spacing: 4
        }
    }
}
