import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltrasa

// The amber banner that says how far an estimate can be trusted.
Rectangle {
    id: notice
    property string text

    implicitHeight: noticeRow.implicitHeight + 24
    radius: AppTheme.cardRadius
    color: Qt.rgba(AppTheme.amber.r, AppTheme.amber.g, AppTheme.amber.b, Theme.dark ? 0.18 : 0.14)
    border.color: Qt.rgba(AppTheme.amber.r, AppTheme.amber.g, AppTheme.amber.b, 0.5)

    RowLayout {
        id: noticeRow
        anchors.fill: parent
        anchors.margins: 12
        spacing: 10
        MaterialIcon { Layout.alignment: Qt.AlignTop; name: "info"; size: 20; color: "#B7791F" }
        Label {
            objectName: "estimateNoticeText"
            Layout.fillWidth: true
            text: notice.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.text
            font.pixelSize: 13
        }
    }
}
