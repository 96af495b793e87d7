import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Veltrasa

// The sheet that states a full test's size, time and rules and starts it. A page keeps one and
// calls showTestInstructionsSheet(); the quiz opens over the page.
BottomSheet {
    id: sheet
    objectName: "testInstructionsSheet"

    readonly property TestInstructionsModel content: instructions

    // `content` is the test as a page's model gives it (its InstructionsContent).
    function showTestInstructionsSheet(content) {
        instructions.setContentValue(content)
        sheet.open()
    }

    TestInstructionsModel {
        id: instructions
        onQuizReady: (session) => {
            if (!sheet.opened && !sheet.visible)
                return
            sheet.close()
            Navigation.push(Navigation.Quiz, { session: session })
        }
        onMessage: (text) => {
            if (sheet.visible)
                toast.show(text)
        }
    }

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
    SectionHeader { Layout.topMargin: 8; title: qsTr("Instructions") }
    Repeater {
        model: instructions.bullets
        delegate: RowLayout {
            id: bullet
            required property string modelData
            required property int index
            objectName: "instructionBullet" + bullet.index
            Layout.fillWidth: true
            spacing: 10
            Rectangle { Layout.alignment: Qt.AlignTop; Layout.topMargin: 7; width: 6; height: 6; radius: 3; color: Theme.emphasis }
            Label {
                Layout.fillWidth: true
                text: bullet.modelData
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
        text: qsTr("Start Test")
        font.pixelSize: AppTheme.buttonLabelSize
        font.weight: Font.DemiBold
        Material.accent: AppTheme.navy
        Accessible.name: qsTr("Start Test")
        onClicked: instructions.runStart()
    }

    TransientMessage {
        id: toast
        parent: sheet.contentItem
    }
}
