import QtQuick
import QtQuick.Controls
import Veltrasa

// A tool button that shows one Material icon by name; `label` is what it is called for
// accessibility and its tool tip.
ToolButton {
    id: button
    // Not `icon`: that is the button's own (final) icon group.
    property string iconName: ""
    property string label: ""
    property bool showToolTip: false

    text: button.iconName
    font.family: AppTheme.iconFontFamily
    font.pixelSize: 24
    font.capitalization: Font.MixedCase
    Accessible.name: button.label
    ToolTip.visible: button.showToolTip && button.hovered && button.label !== ""
    ToolTip.text: button.label
}
