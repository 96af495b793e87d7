import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Veltrasa

// The main frame: five tabs kept alive, a permanent sidebar from 900 pixels up and a drawer
// with a bottom bar below that.
Page {
    id: shell
    objectName: "homeShell"

    property int selectedTab: 0
    readonly property bool wide: width >= AppTheme.wideLayoutMinWidth

    background: Rectangle { color: Theme.pageBackground }

    function handleTabSelected(index) {
        shell.selectedTab = index
    }

    function openMenu() {
        if (!shell.wide)
            drawer.open()
    }

    // Signing out leaves only the sign-in page.
    function handleLogout() {
        AuthProvider.logoutTask().then(function() {
            if (shell && shell.StackView.status === StackView.Active)
                Navigation.replaceAll(Navigation.SignIn)
        })
    }

    component ShellSidebar: AppSidebar {
        displayName: UserProgressProvider.displayName
        email: AuthProvider.email
        streakDays: UserProgressProvider.streakDays
        isAdmin: AuthProvider.isAdmin
    }

    ShellSidebar {
        id: permanentSidebar
        objectName: "permanentSidebar"
        selectedTab: shell.selectedTab
        visible: shell.wide
        width: AppTheme.sidebarWidth
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        onTabChosen: (index) => shell.handleTabSelected(index)
        onDestinationChosen: (destination) => Navigation.openDestination(destination)
        onSignOutChosen: shell.handleLogout()
    }

    StackLayout {
        id: tabs
        objectName: "shellTabs"
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.right: parent.right
        anchors.left: shell.wide ? permanentSidebar.right : parent.left
        currentIndex: shell.selectedTab

        HomeDashboardScreen {
            objectName: "homeTab"
            showMenu: !shell.wide
            onMenuClicked: shell.openMenu()
        }
        PracticeHomeScreen {
            objectName: "practiceTab"
            showMenu: !shell.wide
            onMenuClicked: shell.openMenu()
        }
        TestsHomeScreen {
            objectName: "testsTab"
            showMenu: !shell.wide
            onMenuClicked: shell.openMenu()
        }
        RankPredictorScreen {
            objectName: "rankTab"
            showBackButton: false
            showMenu: !shell.wide
            onMenuClicked: shell.openMenu()
        }
        ProfileScreen {
            objectName: "profileTab"
            showMenu: !shell.wide
            onMenuClicked: shell.openMenu()
        }
    }

    footer: Rectangle {
        id: bottomBar
        objectName: "bottomBar"
        visible: !shell.wide
        implicitHeight: visible ? 64 : 0
        color: Theme.surface
        Rectangle { anchors.top: parent.top; width: parent.width; height: 1; color: Theme.divider }
        ListView {
            anchors.fill: parent
            orientation: ListView.Horizontal
            interactive: false
            model: ShellTabsModel {
                currentTab: shell.selectedTab
                onTabChosen: (tab) => shell.handleTabSelected(tab)
            }
            delegate: AbstractButton {
                id: tabButton
                required property string label
                required property string iconName
                required property string selectedIconName
                required property bool current
                required property int index
                readonly property color tone: tabButton.current ? Theme.emphasis : Theme.unselectedTab
                objectName: "bottomTab_" + tabButton.label
                width: ListView.view.width / ListView.view.count
                height: ListView.view.height
                Accessible.name: tabButton.label
                Accessible.role: Accessible.PageTab
                Accessible.checked: tabButton.current
                onClicked: tabButton.ListView.view.model.choose(tabButton.index)
                contentItem: Item {
                    Column {
                        anchors.centerIn: parent
                        spacing: 2
                        MaterialIcon {
                            anchors.horizontalCenter: parent.horizontalCenter
                            name: tabButton.current ? tabButton.selectedIconName : tabButton.iconName
                            size: 24
                            color: tabButton.tone
                        }
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: tabButton.label
                            font.pixelSize: 12
                            font.weight: tabButton.current ? Font.Bold : Font.Medium
                            color: tabButton.tone
                        }
                    }
                }
            }
        }
    }

    Drawer {
        id: drawer
        objectName: "shellDrawer"
        width: 300
        height: shell.height
        edge: Qt.LeftEdge
        interactive: !shell.wide
        background: Rectangle { color: AppTheme.deepNavy }
        // A popup does not take the page's font.
        font.capitalization: Font.MixedCase
        onAboutToShow: if (shell.wide) drawer.close()

        ShellSidebar {
            objectName: "drawerSidebar"
            selectedTab: shell.selectedTab
            anchors.fill: parent
            onTabChosen: (index) => { drawer.close(); shell.handleTabSelected(index) }
            onDestinationChosen: (destination) => { drawer.close(); Navigation.openDestination(destination) }
            onSignOutChosen: { drawer.close(); shell.handleLogout() }
        }
    }

    onWideChanged: if (shell.wide) drawer.close()

    UpdateDialog { id: updateDialog }

    // A test left unfinished by an earlier run is offered once the shell has been drawn.
    RunningAttemptOffer {
        id: unfinishedTest
        onOfferedChanged: if (unfinishedTest.offered) resumeDialog.open()
        onQuizReady: (session) => {
            if (shell.StackView.status === StackView.Active)
                Navigation.push(Navigation.Quiz, { session: session })
        }
        onResultReady: (result) => {
            if (shell.StackView.status === StackView.Active)
                Navigation.push(Navigation.Result, { result: result })
        }
    }

    ConfirmDialog {
        id: resumeDialog
        objectName: "resumeDialog"
        // The student chooses one of the two ways; nothing else closes it.
        closePolicy: Popup.NoAutoClose
        title: qsTr("Resume your test?")
        message: unfinishedTest.message
        messageName: "resumeDialogText"
        keepText: qsTr("Submit as it stands")
        keepName: "submitAsItStandsButton"
        confirmText: qsTr("Resume")
        confirmName: "resumeButton"
        onKept: unfinishedTest.runSubmit()
        onConfirmed: unfinishedTest.resume()
    }

    // One update check and one look for an unfinished test per shell, once the shell has been drawn.
    Connections {
        id: firstFrame
        target: shell.Window.window
        function onFrameSwapped() {
            firstFrame.enabled = false
            updateDialog.checkForUpdate()
            unfinishedTest.runCheck()
        }
    }
}
