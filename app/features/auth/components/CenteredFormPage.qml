import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltrasa

// A page whose form is centred, at most the form width wide, and scrolls when the window is
// short. Children go into the column. The foot of the page is left free for transient messages,
// so that one never covers a control of the form.
Page {
    id: page
    default property alias content: column.data
    property alias column: column
    property alias scroller: scroller
    property real formTopMargin: 24

    // False once the page is leaving the stack or gone: every wait ends with this check before
    // the page navigates.
    function isShown() {
        const status = page.StackView.status
        return status === StackView.Active || status === StackView.Activating
    }

    function goBack() {
        if (page.isShown())
            Navigation.back()
    }

    background: Rectangle { color: Theme.pageBackground }

    Flickable {
        id: scroller
        objectName: "formScroller"
        anchors.fill: parent
        anchors.bottomMargin: AppTheme.messageAreaHeight
        contentWidth: width
        contentHeight: Math.max(height, column.implicitHeight + page.formTopMargin + 32)
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            width: Math.min(AppTheme.formMaxWidth, scroller.width - 48)
            x: (scroller.width - width) / 2
            y: Math.max(page.formTopMargin, (scroller.contentHeight - implicitHeight) / 2)
            spacing: 14
        }
    }
}
