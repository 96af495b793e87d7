import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Veltrasa

// The sheet that states a full test's size, time and rules and starts it. A page keeps one and
// calls showTestInstructionsSheet(); the quiz opens on that page's stack.
Drawer {
    id: sheet
    objectName: "testInstructionsSheet"

    property var pageStack: parent && parent.StackView ? parent.StackView.view : null
    readonly property TestInstructionsModel content: instructions

    function showTestInstructionsSheet(durationMinutes, subtitle, sections, id, title, showAdOnComplete) {
        instructions.durationMinutes = durationMinutes
        instructions.subtitle = subtitle
        instructions.sections = sections
        instructions.testId = id
        instructions.title = title
        instructions.showAdOnComplete = showAdOnComplete === true
        open()
    }

    edge: Qt.BottomEdge
    width: parent ? parent.width : 400
    height: Math.min(parent ? parent.height : 600, body.implicitHeight + 48)
    dim: true
    background: Rectangle { color: Theme.surface; radius: 20 }

    TestInstructionsModel {
        id: instructions
        onQuizReady: (session) => {
            if (!sheet.opened && !sheet.visible)
                return
            const stack = sheet.pageStack
            sheet.close()
            if (stack)
                stack.push(quizPage, { session: session })
        }
        onMessage: (text) => {
            if (sheet.visible)
                toast.show(text)
        }
    }

    Component {
        id: quizPage
        QuizScreen {}
    }

    Flickable {
        anchors.fill: parent
        contentHeight: body.implicitHeight + 48
        clip: true
        ColumnLayout {
            id: body
            x: 24
            y: 16
            width: parent.width - 48
            spacing: 10
            Rectangle { Layout.alignment: Qt.AlignHCenter; width: 40; height: 4; radius: 2; color: Theme.divider }
            Label {
                objectName: "instructionsTitle"
                Layout.fillWidth: true
                text: instructions.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 22
                font.weight: Font.Bold
                color: Theme.text
            }
            Label {
                Layout.fillWidth: true
                text: instructions.subtitle
                textFormat: Text.PlainText
                font.pixelSize: 13
                color: Theme.secondaryText
            }
            SectionHeader { Layout.topMargin: 8; title: "Instructions" }
            Repeater {
                model: instructions.bullets
                delegate: RowLayout {
                    required property string modelData
                    required property int index
                    objectName: "instructionBullet" + index
                    Layout.fillWidth: true
                    spacing: 10
                    Rectangle { Layout.alignment: Qt.AlignTop; Layout.topMargin: 7; width: 6; height: 6; radius: 3; color: AppTheme.navy }
                    Label {
                        Layout.fillWidth: true
                        text: modelData
                        wrapMode: Text.Wrap
                        color: Theme.text
                        font.pixelSize: 14
                    }
                }
            }
            Button {
                objectName: "startTestButton"
                Layout.fillWidth: true
                Layout.topMargin: 10
                implicitHeight: 52
                highlighted: true
                enabled: !instructions.busy
                text: "Start Test"
                font.capitalization: Font.MixedCase
                font.pixelSize: AppTheme.buttonLabelSize
                font.weight: Font.DemiBold
                Material.accent: AppTheme.navy
                Accessible.name: "Start Test"
                onClicked: instructions.start()
            }
        }
    }

    TransientMessage {
        id: toast
        parent: sheet.contentItem
    }
}
