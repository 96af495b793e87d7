pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltrasa

// The Tests tab: the five ways into practice and tests.
Page {
    id: page
    objectName: "testsHomeScreen"

    property bool showMenu: false
    signal menuClicked()

    background: Rectangle { color: Theme.pageBackground }

    header: PageTopBar {
        title: qsTr("Tests")
        showMenu: page.showMenu
        onMenuClicked: page.menuClicked()
    }

    ListView {
        id: cards
        objectName: "testHubCards"
        anchors.fill: parent
        topMargin: 16
        bottomMargin: 16
        spacing: 12
        clip: true
        model: TestsHomeModel { id: hub }
        ScrollBar.vertical: ScrollBar {}
        delegate: Item {
            id: entry
            required property int index
            required property string cardId
            required property string title
            required property string subtitle
            required property string iconName
            required property color accent
            required property bool locked
            width: cards.width
            height: hubCard.implicitHeight

            TestHubCard {
                id: hubCard
                objectName: "testHubCard_" + entry.cardId
                width: Math.min(cards.width - 32, AppTheme.contentMaxWidth)
                x: (cards.width - width) / 2
                title: entry.title
                subtitle: entry.subtitle
                iconName: entry.iconName
                accent: entry.accent
                locked: entry.locked
                onClicked: hub.open(entry.index)
            }
        }
    }
}
