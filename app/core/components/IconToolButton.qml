import QtQuick
import QtQuick.Controls
import Veltrasa

// A tool button that shows one Material icon by name (`iconName`: a button's own `icon` is final);
// `label` is what it is called for accessibility and its tool tip.
ToolButton {
    id: button
    property string iconName: ""
    property string label: ""
    property bool showToolTip: false

    text: iconName
    font.family: AppTheme.iconFontFamily
    font.pixelSize: 24
    font.capitalization: Font.MixedCase
    Accessible.name: label
    ToolTip.visible: showToolTip && hovered && label !== ""
    ToolTip.text: label
}
