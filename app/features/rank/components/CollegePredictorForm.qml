import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Veltrasa

// Everything of the college predictor above its list: the notice, the rank, the category, the
// button and what the last search came to.
ColumnLayout {
    id: form
    required property CollegePredictorModel predictor

    spacing: 14

    EstimateNotice {
        Layout.fillWidth: true
        Layout.topMargin: 20
        text: form.predictor.noticeText
    }

    SectionHeader { Layout.fillWidth: true; title: qsTr("Your rank (AIR)") }
    TextField {
        id: rankField
        objectName: "rankField"
        Layout.fillWidth: true
        text: form.predictor.rankText
        placeholderText: qsTr("e.g. 4500")
        inputMethodHints: Qt.ImhDigitsOnly
        selectByMouse: true
        leftPadding: 44
        topPadding: 14
        bottomPadding: 14
        font.pixelSize: AppTheme.formTextSize
        color: Theme.text
        placeholderTextColor: Theme.secondaryText
        Accessible.name: qsTr("Your rank (AIR)")
        onTextEdited: form.predictor.rankText = text
        onAccepted: form.predictor.runPredict()
        background: Rectangle {
            implicitHeight: AppTheme.formFieldHeight
            radius: AppTheme.fieldRadius
            color: Theme.surface
            border.width: rankField.activeFocus ? 2 : 1
            border.color: rankField.activeFocus ? Theme.emphasis : Theme.fieldBorder
            MaterialIcon {
                anchors.left: parent.left
                anchors.leftMargin: 14
                anchors.verticalCenter: parent.verticalCenter
                name: "tag"
                size: 20
                color: Theme.secondaryText
            }
        }
    }

    SectionHeader { Layout.fillWidth: true; title: qsTr("Category") }
    CategoryChips {
        Layout.fillWidth: true
        categories: form.predictor.categories
        chosen: form.predictor.category
        onPicked: (category) => form.predictor.category = category
    }

    PredictButton {
        objectName: "predictCollegesButton"
        Layout.fillWidth: true
        Layout.topMargin: 6
        text: qsTr("Predict my colleges")
        iconName: "school"
        busy: form.predictor.busy
        onClicked: form.predictor.runPredict()
    }

    FormErrorBox {
        objectName: "collegeError"
        Layout.fillWidth: true
        text: form.predictor.errorText
    }

    Label {
        objectName: "collegeCountLine"
        Layout.fillWidth: true
        Layout.topMargin: 6
        visible: form.predictor.searched && form.predictor.matchCount > 0
        text: form.predictor.countLine
        color: Theme.text
        font.pixelSize: 16
        font.weight: Font.Bold
    }
    Label {
        objectName: "collegeNoMatches"
        Layout.fillWidth: true
        Layout.topMargin: 12
        visible: form.predictor.searched && form.predictor.matchCount === 0
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: qsTr("No matches in this reference dataset for that rank/category.")
        color: Theme.secondaryText
        font.pixelSize: 14
    }
    Item { Layout.preferredHeight: 2 }
}
