import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltrasa

// Sign-in with e-mail and password; the way to sign-up and to password recovery.
CenteredFormPage {
    id: page
    objectName: "loginScreen"

    // The entrance timeline, 0 to 1 over 900 ms.
    property real progress: 0
    readonly property LoginModel form: model

    function openOnTop(file) {
        const stack = liveStack()
        if (stack)
            stack.push(Qt.resolvedUrl(file))
    }

    LoginModel {
        id: model
        onSignedIn: {
            const stack = page.liveStack()
            if (stack)
                stack.replace(page, Qt.resolvedUrl("../../home/screens/HomeShell.qml"))
        }
    }

    NumberAnimation on progress { from: 0; to: 1; duration: 900 }
    EasedInterval { id: markPop; begin: 0.0; end: 0.6; curve: EasedInterval.ElasticOut; progress: page.progress }
    EasedInterval { id: columnFade; begin: 0.15; end: 0.8; curve: EasedInterval.EaseOut; progress: page.progress }
    EasedInterval { id: columnRise; begin: 0.15; end: 0.8; curve: EasedInterval.EaseOutCubic; progress: page.progress }

    background: CreamBackdrop { symbolCount: 18 }
    column.opacity: columnFade.value
    column.transform: Translate { y: (1 - columnRise.value) * 0.08 * page.column.height }

    AppLogoMark {
        objectName: "loginLogo"
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: 8
        size: 72
        scale: markPop.value
    }
    Column {
        Layout.alignment: Qt.AlignHCenter
        spacing: 2
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "JEE"
            textFormat: Text.PlainText
            font.pixelSize: 36
            font.weight: Font.Black
            color: AppTheme.darkGreen
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "VELTRASA"
            textFormat: Text.PlainText
            font.pixelSize: 14
            font.weight: Font.Bold
            font.letterSpacing: 5
            color: "#DEA33E"
        }
    }
    SubjectBadgesRow {
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: 6
        Layout.bottomMargin: 6
        progress: page.progress
    }

    AuthTextField {
        id: emailField
        objectName: "loginEmail"
        Layout.fillWidth: true
        label: "Email"
        hint: "you@example.com"
        message: model.emailMessage
        inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
        input.onTextEdited: model.email = input.text
        onAccepted: passwordField.input.forceActiveFocus()
    }
    AuthTextField {
        id: passwordField
        objectName: "loginPassword"
        Layout.fillWidth: true
        label: "Password"
        hint: "Enter your password"
        message: model.passwordMessage
        secret: true
        obscured: model.obscured
        input.onTextEdited: model.password = input.text
        onObscuredToggled: model.obscured = !model.obscured
        onAccepted: model.login()
    }
    TextLink {
        objectName: "forgotPasswordLink"
        tone: AppTheme.darkGreen
        Layout.alignment: Qt.AlignRight
        text: "Forgot password?"
        onClicked: page.openOnTop("ForgotPasswordScreen.qml")
    }
    FormErrorBox {
        Layout.fillWidth: true
        text: model.error
    }
    BusyButton {
        objectName: "loginButton"
        Layout.fillWidth: true
        text: "LOG IN"
        busy: model.busy
        onClicked: model.login()
    }
    TextLink {
        objectName: "createAccountLink"
        tone: AppTheme.darkGreen
        Layout.alignment: Qt.AlignHCenter
        text: "New here? Create an account"
        onClicked: page.openOnTop("SignupScreen.qml")
    }
}
