import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Veltrasa

// The root of every page: the theme in force and the one page stack.
Item {
    id: root
    objectName: "kalvoranJeeApp"

    readonly property string title: "Veltrasa"

    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.primary: AppTheme.navy
    Material.accent: AppTheme.orange
    Material.background: Theme.pageBackground
    Material.foreground: Theme.text

    Rectangle {
        anchors.fill: parent
        color: Theme.pageBackground
    }

    StackView {
        id: pages
        objectName: "pageStack"
        anchors.fill: parent
        initialItem: HomeShell {}
    }
}
