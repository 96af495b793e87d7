import QtQuick

// The advertising slot: no advertisement is ever loaded, so it takes no space.
Item {
    objectName: "adBannerWidget"
    implicitWidth: 0
    implicitHeight: 0
    visible: false
}
