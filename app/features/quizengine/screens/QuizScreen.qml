import QtQuick
import QtQuick.Controls
import Veltrasa

// One timed attempt. The session holds every rule; this page shows it and passes input on.
Page {
    id: page
    objectName: "quizScreen"

    required property QuizSessionModel session
    // The result waits here until every sheet and dialog over the page has finished closing;
    // a popup destroyed halfway through closing would keep blocking the window.
    property QuizResultModel pendingResult: null

    focus: true
    background: Rectangle { color: Theme.pageBackground }

    function closePopups() {
        paletteSheet.close()
        submitDialog.close()
        leaveDialog.close()
    }

    function popupClosed() {
        page.forceActiveFocus()
        page.showPendingResult()
    }

    function shown() {
        return page.StackView.status === StackView.Active || page.StackView.status === StackView.Activating
    }

    function showPendingResult() {
        if (!page.pendingResult || paletteSheet.visible || submitDialog.visible || leaveDialog.visible)
            return
        const result = page.pendingResult
        page.pendingResult = null
        if (page.shown())
            Navigation.replaceCurrent(Navigation.Result, { result: result })
    }

    Component.onCompleted: {
        page.session.start()
        page.forceActiveFocus()
    }
    Component.onDestruction: page.session.close()

    Connections {
        target: page.session
        function onFinished(result) {
            page.pendingResult = result
            page.closePopups()
            page.showPendingResult()
        }
        function onLeaveRequested() {
            leaveDialog.closingWindow = false
            leaveDialog.open()
        }
    }

    // Closing the window asks the same question as going back.
    Connections {
        target: CloseGuard
        function onQuestionAsked(reason) {
            if (reason !== CloseGuard.RunningTest || !page.shown())
                return
            leaveDialog.closingWindow = true
            leaveDialog.open()
        }
    }

    Keys.onPressed: (event) => { event.accepted = page.session.handleKey(event.key) }

    header: QuizTopBar {
        session: page.session
    }

    Flickable {
        id: body
        anchors.fill: parent
        contentWidth: width
        contentHeight: card.implicitHeight + 40
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        QuestionCard {
            id: card
            session: page.session
            width: Math.min(body.width - 32, AppTheme.contentMaxWidth)
            x: (body.width - width) / 2
            y: 20
        }
    }

    footer: QuizNavigationBar {
        session: page.session
        onPaletteRequested: paletteSheet.open()
        onSubmitRequested: submitDialog.open()
    }

    QuestionPaletteSheet {
        id: paletteSheet
        session: page.session
        onClosed: page.popupClosed()
    }

    ConfirmDialog {
        id: submitDialog
        objectName: "submitDialog"
        title: qsTr("Submit test?")
        message: page.session.submitPrompt
        messageName: "submitDialogText"
        keepText: qsTr("Keep working")
        keepName: "keepWorkingButton"
        confirmText: qsTr("Submit")
        confirmName: "confirmSubmitButton"
        onClosed: page.popupClosed()
        onConfirmed: page.session.runSubmit()
    }

    ConfirmDialog {
        id: leaveDialog
        objectName: "leaveDialog"
        property bool closingWindow: false
        title: qsTr("Leave test?")
        message: qsTr("Your progress on this attempt will be lost.")
        keepText: qsTr("Stay")
        keepName: "stayButton"
        confirmText: qsTr("Leave")
        confirmName: "leaveButton"
        onClosed: page.popupClosed()
        onConfirmed: {
            if (!page.session.canLeave())
                return
            if (leaveDialog.closingWindow) {
                CloseGuard.confirmClose()
            } else if (page.shown()) {
                page.session.leave()
                Navigation.back()
            }
        }
    }
}
