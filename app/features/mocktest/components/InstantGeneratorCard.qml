pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Veltrasa

// The instant exam: subject and size chips, the weak-chapter switch while the error log holds
// something, and the button that prepares and starts it.
Rectangle {
    id: card
    required property DailyPracticeModel practice

    implicitHeight: column.implicitHeight + 36
    radius: AppTheme.cardRadius
    color: Theme.surface
    border.color: Theme.divider

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 18
        spacing: 12

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            MaterialIcon { name: "auto_awesome"; size: 22; color: AppTheme.orange }
            Label {
                Layout.fillWidth: true
                text: qsTr("Prepare Instant Auto Quiz")
                wrapMode: Text.Wrap
                font.pixelSize: 17
                font.weight: Font.Bold
                color: Theme.text
            }
        }
        Label {
            Layout.fillWidth: true
            text: qsTr("Automatically pick fresh questions on demand whenever you want extra practice.")
            wrapMode: Text.Wrap
            font.pixelSize: 13
            color: Theme.secondaryText
        }
        Flow {
            Layout.fillWidth: true
            spacing: 8
            Repeater {
                model: card.practice.subjectChoices
                delegate: ChoiceChip {
                    id: subjectChip
                    required property var modelData
                    objectName: "instantSubject_" + subjectChip.modelData.value
                    label: subjectChip.modelData.label
                    chosen: card.practice.selectedSubject === subjectChip.modelData.value
                    onClicked: card.practice.selectedSubject = subjectChip.modelData.value
                }
            }
        }
        Flow {
            Layout.fillWidth: true
            spacing: 8
            Repeater {
                model: card.practice.countChoices
                delegate: ChoiceChip {
                    id: countChip
                    required property int modelData
                    objectName: "instantCount_" + countChip.modelData
                    label: qsTr("%1 Qs").arg(countChip.modelData)
                    chosen: card.practice.selectedCount === countChip.modelData
                    onClicked: card.practice.selectedCount = countChip.modelData
                }
            }
        }
        RowLayout {
            objectName: "weakChaptersRow"
            Layout.fillWidth: true
            visible: card.practice.weakSwitchOffered
            spacing: 8
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label {
                    Layout.fillWidth: true
                    text: qsTr("Prioritize my weak chapters")
                    wrapMode: Text.Wrap
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                    color: Theme.text
                }
                Label {
                    Layout.fillWidth: true
                    text: qsTr("Draws more questions from chapters in your Error Log")
                    wrapMode: Text.Wrap
                    font.pixelSize: 12
                    color: Theme.secondaryText
                }
            }
            Switch {
                objectName: "weakChaptersSwitch"
                checked: card.practice.weakChaptersOnly
                Material.accent: Theme.emphasis
                Accessible.name: qsTr("Prioritize my weak chapters")
                onToggled: card.practice.weakChaptersOnly = checked
            }
        }
        Button {
            id: prepareButton
            objectName: "prepareInstantButton"
            Layout.fillWidth: true
            implicitHeight: 48
            enabled: !card.practice.generating
            font.pixelSize: AppTheme.buttonLabelSize
            font.weight: Font.DemiBold
            Material.background: Theme.dark ? "#2A3A66" : "#E1E8F8"
            Material.foreground: Theme.dark ? "white" : AppTheme.navy
            Material.elevation: 0
            Accessible.name: qsTr("Prepare & Start Now")
            onClicked: card.practice.runGenerateAndStartCustom()
            contentItem: Item {
                implicitWidth: prepareRow.implicitWidth
                implicitHeight: prepareRow.implicitHeight
                Row {
                    id: prepareRow
                    anchors.centerIn: parent
                    spacing: 8
                    Item {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 20
                        height: 20
                        MaterialIcon {
                            anchors.centerIn: parent
                            visible: !card.practice.generating
                            name: "bolt"
                            size: 20
                            color: prepareButton.Material.foreground
                        }
                        BusyIndicator {
                            objectName: "instantGenerating"
                            anchors.centerIn: parent
                            width: 28
                            height: 28
                            visible: card.practice.generating
                            running: visible
                        }
                    }
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("Prepare & Start Now")
                        font: prepareButton.font
                        color: prepareButton.Material.foreground
                        opacity: prepareButton.enabled ? 1 : 0.6
                    }
                }
            }
        }
    }
}
