import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Veltrasa

// One timed attempt. The session holds every rule; this page shows it and passes input on.
Page {
    id: page
    objectName: "quizScreen"

    property QuizSessionModel session
    readonly property var question: session ? session.currentQuestion : ({})
    readonly property color subjectColor: question.subjectColor !== undefined ? question.subjectColor : AppTheme.navy

    focus: true
    background: Rectangle { color: Theme.pageBackground }

    // A back attempt asks first; once submission has started it is ignored.
    function attemptLeave() {
        if (!session.canLeave())
            return
        leaveDialog.open()
    }

    function closePopups() {
        paletteSheet.close()
        submitDialog.close()
        leaveDialog.close()
    }

    Component.onCompleted: {
        session.start()
        forceActiveFocus()
    }
    Component.onDestruction: {
        if (session)
            session.close()
    }

    // The result takes the page's place once every sheet and dialog over it has finished
    // closing; a popup destroyed halfway through closing would keep blocking the window.
    property QuizResultModel pendingResult: null

    function showPendingResult() {
        if (!pendingResult || paletteSheet.visible || submitDialog.visible || leaveDialog.visible)
            return
        const result = pendingResult
        pendingResult = null
        // Made from its file, not from a component of this page: the result outlives the page.
        const view = page.StackView.view
        if (view)
            view.replace(page, Qt.resolvedUrl("ResultScreen.qml"), { result: result })
    }

    Connections {
        target: page.session
        function onFinished(result) {
            page.pendingResult = result
            page.closePopups()
            page.showPendingResult()
        }
    }

    Keys.onPressed: (event) => {
        if (!session || session.submitted)
            return
        const options = page.question.options ? page.question.options.length : 0
        let choice = -1
        if (event.key >= Qt.Key_A && event.key <= Qt.Key_D)
            choice = event.key - Qt.Key_A
        else if (event.key >= Qt.Key_1 && event.key <= Qt.Key_4)
            choice = event.key - Qt.Key_1
        if (choice >= 0 && choice < options) {
            session.choose(choice)
            event.accepted = true
        } else if (event.key === Qt.Key_Left) {
            session.previous()
            event.accepted = true
        } else if (event.key === Qt.Key_Right) {
            session.next()
            event.accepted = true
        } else if (event.key === Qt.Key_Delete) {
            session.clearResponse()
            event.accepted = true
        } else if (event.key === Qt.Key_Escape) {
            page.attemptLeave()
            event.accepted = true
        }
    }

    header: ColumnLayout {
        spacing: 0
        PageTopBar {
            Layout.fillWidth: true
            title: page.session ? page.session.title : ""
            showBack: true
            onBackClicked: page.attemptLeave()

            ToolButton {
                objectName: "quizBookmarkButton"
                text: page.session && page.session.currentBookmarked ? "bookmark" : "bookmark_border"
                font.family: AppTheme.iconFontFamily
                font.pixelSize: 24
                font.capitalization: Font.MixedCase
                Material.foreground: page.session && page.session.currentBookmarked ? AppTheme.orange : "white"
                ToolTip.visible: hovered
                ToolTip.text: Accessible.name
                Accessible.name: page.session && page.session.currentBookmarked ? "Remove bookmark" : "Bookmark question"
                onClicked: page.session.toggleBookmark()
            }
            Rectangle {
                objectName: "timerPill"
                readonly property color tone: page.session && page.session.lastMinute ? AppTheme.red : AppTheme.navy
                implicitWidth: timerRow.implicitWidth + 20
                implicitHeight: 32
                radius: 16
                color: "white"
                Rectangle {
                    anchors.fill: parent
                    radius: parent.radius
                    color: Qt.rgba(parent.tone.r, parent.tone.g, parent.tone.b, 0.12)
                }
                Accessible.role: Accessible.StaticText
                Accessible.name: "Time left " + (page.session ? page.session.timeLabel : "")
                Row {
                    id: timerRow
                    anchors.centerIn: parent
                    spacing: 4
                    MaterialIcon { name: "timer"; size: 18; color: parent.parent.tone; anchors.verticalCenter: parent.verticalCenter }
                    Text {
                        objectName: "timeLabel"
                        anchors.verticalCenter: parent.verticalCenter
                        text: page.session ? page.session.timeLabel : ""
                        font.pixelSize: 15
                        font.weight: Font.Bold
                        color: parent.parent.tone
                    }
                }
            }
        }
        ProgressBar {
            objectName: "quizProgress"
            Layout.fillWidth: true
            Layout.preferredHeight: 3
            from: 0
            to: 1
            value: page.session ? (page.session.currentIndex + 1) / page.session.questionCount : 0
            Material.accent: AppTheme.orange
        }
    }

    Flickable {
        id: body
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 40
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            width: Math.min(body.width - 32, 760)
            x: (body.width - width) / 2
            y: 20
            spacing: 14

            RowLayout {
                Layout.fillWidth: true
                SubjectChip {
                    objectName: "quizSubjectChip"
                    subjectId: page.question.subjectId || ""
                    label: page.question.subjectLabel || ""
                    selected: false
                    focusPolicy: Qt.NoFocus
                }
                Item { Layout.fillWidth: true }
                Label {
                    objectName: "quizPosition"
                    text: page.question.position || ""
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                    color: Theme.secondaryText
                }
            }
            Label {
                objectName: "quizMarks"
                text: page.question.marksText || ""
                font.pixelSize: 13
                color: Theme.secondaryText
            }
            Label {
                objectName: "questionText"
                Layout.fillWidth: true
                text: page.question.text || ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 18
                font.weight: Font.DemiBold
                lineHeight: 1.25
                color: Theme.text
            }

            Repeater {
                model: page.question.options || []
                delegate: AbstractButton {
                    id: tile
                    required property int index
                    required property string modelData
                    readonly property bool chosen: page.session && page.session.currentAnswer === index
                    objectName: "optionTile" + index
                    Layout.fillWidth: true
                    implicitHeight: Math.max(56, optionText.implicitHeight + 28)
                    focusPolicy: Qt.NoFocus
                    Accessible.name: "Option " + SubjectStyle.optionLetter(index) + ": " + modelData
                    Accessible.role: Accessible.RadioButton
                    Accessible.checked: chosen
                    onClicked: page.session.choose(index)

                    background: Rectangle {
                        radius: 14
                        color: tile.chosen ? Qt.rgba(page.subjectColor.r, page.subjectColor.g, page.subjectColor.b, 0.12)
                                           : (tile.hovered ? Qt.tint(Theme.surface, Qt.rgba(0.42, 0.45, 0.5, 0.06)) : Theme.surface)
                        border.width: tile.chosen ? 1.6 : 1.0
                        border.color: tile.chosen ? page.subjectColor : Qt.rgba(0.42, 0.45, 0.5, 0.25)
                    }
                    contentItem: RowLayout {
                        spacing: 14
                        Rectangle {
                            Layout.leftMargin: 14
                            Layout.preferredWidth: 32
                            Layout.preferredHeight: 32
                            radius: 16
                            color: tile.chosen ? page.subjectColor : Qt.rgba(0.42, 0.45, 0.5, 0.18)
                            Text {
                                anchors.centerIn: parent
                                text: SubjectStyle.optionLetter(tile.index)
                                font.pixelSize: 14
                                font.weight: Font.Bold
                                color: tile.chosen ? "white" : Theme.text
                            }
                        }
                        Text {
                            id: optionText
                            Layout.fillWidth: true
                            Layout.rightMargin: 14
                            text: tile.modelData
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: 15
                            color: Theme.text
                        }
                    }
                }
            }

            Button {
                objectName: "clearResponseButton"
                flat: true
                enabled: page.session && page.session.currentAnswer >= 0
                text: "Clear response"
                icon.source: ""
                font.capitalization: Font.MixedCase
                Accessible.name: "Clear response"
                Material.foreground: AppTheme.navy
                onClicked: page.session.clearResponse()
                contentItem: Row {
                    spacing: 6
                    opacity: parent.enabled ? 1 : 0.4
                    MaterialIcon { name: "refresh"; size: 18; color: Theme.dark ? "#9DB4F0" : AppTheme.navy; anchors.verticalCenter: parent.verticalCenter }
                    Text {
                        text: "Clear response"
                        font.pixelSize: 14
                        font.weight: Font.DemiBold
                        color: Theme.dark ? "#9DB4F0" : AppTheme.navy
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
            }
        }
    }

    footer: Pane {
        Material.elevation: AppTheme.bottomBarElevation
        Material.background: Theme.surface
        padding: 10
        RowLayout {
            width: Math.min(parent.width, 760)
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 10
            RoundButton {
                objectName: "previousQuestionButton"
                enabled: page.session && !page.session.isFirst
                text: "chevron_left"
                font.family: AppTheme.iconFontFamily
                font.pixelSize: 24
                font.capitalization: Font.MixedCase
                flat: true
                Accessible.name: "Previous question"
                onClicked: page.session.previous()
            }
            RoundButton {
                objectName: "paletteButton"
                text: "grid_view"
                font.family: AppTheme.iconFontFamily
                font.pixelSize: 22
                font.capitalization: Font.MixedCase
                flat: true
                Accessible.name: "Question palette"
                onClicked: page.openPalette()
            }
            Button {
                objectName: "nextOrSubmitButton"
                Layout.fillWidth: true
                highlighted: true
                text: page.session && page.session.isLast ? "Submit test" : "Save && Next"
                font.capitalization: Font.MixedCase
                font.pixelSize: AppTheme.buttonLabelSize
                font.weight: Font.DemiBold
                Material.accent: page.session && page.session.isLast ? AppTheme.green : AppTheme.navy
                Accessible.name: page.session && page.session.isLast ? "Submit test" : "Save and next"
                onClicked: {
                    if (page.session.isLast)
                        page.confirmSubmit()
                    else
                        page.session.next()
                }
            }
        }
    }

    function openPalette() { paletteSheet.open() }
    function confirmSubmit() { submitDialog.open() }

    Drawer {
        id: paletteSheet
        objectName: "paletteSheet"
        edge: Qt.BottomEdge
        width: page.width
        height: Math.min(page.height * 0.7, paletteColumn.implicitHeight + 40)
        dim: true
        onClosed: {
            page.forceActiveFocus()
            page.showPendingResult()
        }
        background: Rectangle { color: Theme.surface; radius: 20 }

        ColumnLayout {
            id: paletteColumn
            anchors.fill: parent
            anchors.margins: 20
            spacing: 14
            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                width: 40; height: 4; radius: 2
                color: Theme.divider
            }
            Label {
                text: "Question palette"
                font.pixelSize: 18
                font.weight: Font.Bold
                color: Theme.text
            }
            Flickable {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredHeight: paletteFlow.implicitHeight
                contentHeight: paletteFlow.implicitHeight
                clip: true
                Flow {
                    id: paletteFlow
                    width: parent.width
                    spacing: 10
                    Repeater {
                        model: page.session ? page.session.questionCount : 0
                        delegate: AbstractButton {
                            id: cell
                            required property int index
                            readonly property bool answered: page.session.answeredFlags[index] === true
                            objectName: "paletteTile" + index
                            width: 40
                            height: 40
                            Accessible.name: "Question " + (index + 1) + (answered ? ", answered" : "")
                            onClicked: {
                                page.session.goTo(index)
                                paletteSheet.close()
                            }
                            background: Rectangle {
                                radius: 10
                                color: cell.answered ? AppTheme.green : Theme.pageBackground
                                border.width: page.session.currentIndex === cell.index ? 2 : 1
                                border.color: page.session.currentIndex === cell.index ? AppTheme.navy : Theme.divider
                            }
                            contentItem: Text {
                                text: cell.index + 1
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                                font.pixelSize: 14
                                font.weight: Font.DemiBold
                                color: cell.answered ? "white" : Theme.text
                            }
                        }
                    }
                }
            }
        }
    }

    Dialog {
        id: submitDialog
        objectName: "submitDialog"
        title: "Submit test?"
        modal: true
        anchors.centerIn: parent
        width: Math.min(page.width - 48, 420)
        Material.accent: Theme.dark ? "#9DB4F0" : AppTheme.navy
        Material.background: Theme.surface
        onClosed: {
            page.forceActiveFocus()
            page.showPendingResult()
        }
        Label {
            objectName: "submitDialogText"
            width: parent.width
            text: page.session ? page.session.submitPrompt : ""
            wrapMode: Text.Wrap
            color: Theme.text
        }
        footer: DialogButtonBox {
            Button {
                objectName: "keepWorkingButton"
                text: "Keep working"
                flat: true
                font.capitalization: Font.MixedCase
                Accessible.name: text
                onClicked: submitDialog.close()
            }
            Button {
                objectName: "confirmSubmitButton"
                text: "Submit"
                flat: true
                font.capitalization: Font.MixedCase
                Accessible.name: text
                onClicked: {
                    submitDialog.close()
                    page.session.runSubmit()
                }
            }
        }
    }

    Dialog {
        id: leaveDialog
        objectName: "leaveDialog"
        title: "Leave test?"
        modal: true
        anchors.centerIn: parent
        width: Math.min(page.width - 48, 420)
        Material.accent: Theme.dark ? "#9DB4F0" : AppTheme.navy
        Material.background: Theme.surface
        onClosed: {
            page.forceActiveFocus()
            page.showPendingResult()
        }
        Label {
            width: parent.width
            text: "Your progress on this attempt will be lost."
            wrapMode: Text.Wrap
            color: Theme.text
        }
        footer: DialogButtonBox {
            Button {
                objectName: "stayButton"
                text: "Stay"
                flat: true
                font.capitalization: Font.MixedCase
                Accessible.name: text
                onClicked: leaveDialog.close()
            }
            Button {
                objectName: "leaveButton"
                text: "Leave"
                flat: true
                font.capitalization: Font.MixedCase
                Accessible.name: text
                onClicked: {
                    leaveDialog.close()
                    if (page.session.canLeave() && page.StackView.view && page.StackView.index >= 0)
                        page.StackView.view.pop()
                }
            }
        }
    }
}
