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
    readonly property var pageStack: StackView.view

    background: Rectangle { color: Theme.pageBackground }

    function handleTabSelected(index) {
        selectedTab = index
    }

    function openMenu() {
        if (!wide)
            drawer.open()
    }

    function openSidebarDestination(destination) {
        if (!pageStack)
            return
        if (destination === "rankPredictor")
            pageStack.push(rankPage)
        else if (destination === "registeredUsers")
            pageStack.push(Qt.resolvedUrl("../../admin/screens/RegisteredUsersScreen.qml"))
        else
            pageStack.push(plainPage, { title: destinationTitles[destination] || destination })
    }

    // Signing out leaves only the sign-in page.
    function handleLogout() {
        const stack = pageStack
        AuthProvider.logoutTask().then(function() {
            if (stack && shell.StackView.status === StackView.Active)
                stack.replace(null, Qt.resolvedUrl("../../auth/screens/LoginScreen.qml"))
        })
    }

    readonly property var destinationTitles: ({
        dailyPractice: "Daily Auto Practice",
        collegePredictor: "College Predictor",
        studyMaterial: "Study Material",
        formulaBank: "Formula Bank",
        previousPapers: "Previous Papers",
        crashCourse: "40-Day Crash Course",
        leaderboard: "Monthly Leaderboard",
        news: "Current Affairs",
        otherExams: "Other Exams",
        errorLog: "Error Log",
        bookmarks: "Bookmarked Questions",
        registeredUsers: "Registered Students"
    })

    Component { id: rankPage; RankPredictorScreen { showBackButton: true } }
    Component { id: plainPage; PlainTitledPage { showBack: true } }

    component ShellSidebar: AppSidebar {
        selectedTab: shell.selectedTab
        displayName: UserProgressProvider.displayName
        email: AuthProvider.email
        streakDays: UserProgressProvider.streakDays
        isAdmin: AuthProvider.isAdmin
    }

    ShellSidebar {
        id: permanentSidebar
        objectName: "permanentSidebar"
        visible: shell.wide
        width: 280
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        onTabChosen: (index) => shell.handleTabSelected(index)
        onDestinationChosen: (destination) => shell.openSidebarDestination(destination)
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

        PlainTitledPage {
            objectName: "homeTab"
            title: "Home"
            showMenu: !shell.wide
            onMenuClicked: shell.openMenu()
        }
        PracticeHomeScreen {
            objectName: "practiceTab"
            pageStack: shell.pageStack
        }
        PlainTitledPage {
            objectName: "testsTab"
            title: "Tests"
        }
        RankPredictorScreen {
            objectName: "rankTab"
            showBackButton: false
            pageStack: shell.pageStack
        }
        PlainTitledPage {
            objectName: "profileTab"
            title: "Profile"
            Column {
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.top: parent.top
                anchors.topMargin: 24
                spacing: 12
                Switch {
                    objectName: "darkModeSwitch"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Dark mode"
                    checked: ThemeProvider.dark
                    onToggled: ThemeProvider.runToggle()
                    Accessible.name: "Dark mode"
                }
                Button {
                    objectName: "changePasswordButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: AuthProvider.signedIn
                    text: "Change password"
                    font.capitalization: Font.MixedCase
                    onClicked: changePasswordDialog.open()
                }
            }
            ChangePasswordDialog { id: changePasswordDialog }
        }
    }

    footer: Rectangle {
        id: bottomBar
        objectName: "bottomBar"
        visible: !shell.wide
        implicitHeight: visible ? 64 : 0
        color: Theme.surface
        Rectangle { anchors.top: parent.top; width: parent.width; height: 1; color: Theme.divider }
        RowLayout {
            anchors.fill: parent
            spacing: 0
            Repeater {
                model: [
                    { label: "Home", icon: "home", outlined: "home" },
                    { label: "Practice", icon: "edit_note", outlined: "edit_note" },
                    { label: "Tests", icon: "assignment", outlined: "assignment" },
                    { label: "Rank", icon: "leaderboard", outlined: "leaderboard" },
                    { label: "Profile", icon: "person", outlined: "person_outline" }
                ]
                delegate: AbstractButton {
                    id: tabButton
                    required property var modelData
                    required property int index
                    readonly property bool current: shell.selectedTab === index
                    readonly property color tone: current ? (Theme.dark ? "#9DB4F0" : AppTheme.navy) : Theme.unselectedTab
                    objectName: "bottomTab_" + modelData.label
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Accessible.name: modelData.label
                    Accessible.role: Accessible.PageTab
                    Accessible.checked: current
                    onClicked: shell.handleTabSelected(index)
                    contentItem: Item {
                        Column {
                            anchors.centerIn: parent
                            spacing: 2
                            MaterialIcon {
                                anchors.horizontalCenter: parent.horizontalCenter
                                name: tabButton.current ? tabButton.modelData.icon : tabButton.modelData.outlined
                                size: 24
                                color: tabButton.tone
                            }
                            Text {
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: tabButton.modelData.label
                                font.pixelSize: 12
                                font.weight: tabButton.current ? Font.Bold : Font.Medium
                                color: tabButton.tone
                            }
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
        background: Rectangle { color: "#0F2557" }
        onAboutToShow: if (shell.wide) close()

        ShellSidebar {
            objectName: "drawerSidebar"
            anchors.fill: parent
            onTabChosen: (index) => { drawer.close(); shell.handleTabSelected(index) }
            onDestinationChosen: (destination) => { drawer.close(); shell.openSidebarDestination(destination) }
            onSignOutChosen: { drawer.close(); shell.handleLogout() }
        }
    }

    onWideChanged: if (wide) drawer.close()
}
