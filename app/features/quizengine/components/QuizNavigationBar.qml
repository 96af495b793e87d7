import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Veltrasa

// Previous, the palette, "Mark for Review & Next", and "Save & Next" that becomes "Submit test"
// on the last question.
Pane {
    id: bar

    required property QuizSessionModel session

    signal paletteRequested()
    signal submitRequested()

    Material.elevation: AppTheme.bottomBarElevation
    Material.background: Theme.surface
    padding: 10

    RowLayout {
        width: Math.min(bar.availableWidth, AppTheme.contentMaxWidth)
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 10
        RoundButton {
            objectName: "previousQuestionButton"
            enabled: !bar.session.isFirst
            text: "chevron_left"
            font.family: AppTheme.iconFontFamily
            font.pixelSize: 24
            flat: true
            Accessible.name: qsTr("Previous question")
            onClicked: bar.session.previous()
        }
        RoundButton {
            objectName: "paletteButton"
            text: "grid_view"
            font.family: AppTheme.iconFontFamily
            font.pixelSize: 22
            flat: true
            Accessible.name: qsTr("Question palette")
            onClicked: bar.paletteRequested()
        }
        Button {
            objectName: "markForReviewButton"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            text: qsTr("Mark for Review && Next")
            font.pixelSize: AppTheme.buttonLabelSize
            font.weight: Font.DemiBold
            Material.foreground: Theme.emphasis
            Accessible.name: qsTr("Mark for review and next")
            onClicked: bar.session.markForReviewAndNext()
        }
        Button {
            objectName: "nextOrSubmitButton"
            Layout.preferredWidth: 1
            Layout.fillWidth: true
            highlighted: true
            text: bar.session.isLast ? qsTr("Submit test") : qsTr("Save && Next")
            font.pixelSize: AppTheme.buttonLabelSize
            font.weight: Font.DemiBold
            Material.accent: bar.session.isLast ? AppTheme.green : AppTheme.navy
            Accessible.name: bar.session.isLast ? qsTr("Submit test") : qsTr("Save and next")
            onClicked: {
                if (bar.session.isLast)
                    bar.submitRequested()
                else
                    bar.session.saveAndNext()
            }
        }
    }
}
