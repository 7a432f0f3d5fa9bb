import QtQuick 2.0

Rectangle {
    width: 200
    height: 100
    Text { text: "Test view" }
}
