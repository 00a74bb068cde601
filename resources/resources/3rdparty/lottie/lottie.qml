import QtQuick 2.0
import Qt.labs.lottieqt 1.0

LottieAnimation {
    id: animation
    source: ""
    quality: LottieAnimation.MediumQuality
    autoPlay: true
    loops: LottieAnimation.Infinite

    onStatusChanged: {
        console.log("Lottie Status changed");
        if (status === LottieAnimation.Ready) {
            console.log("Lottie Ready");
            gotoAndPlay(0);
        } else if (status === LottieAnimation.Error) {
            console.log("Lottie Error");
        } else if (status === LottieAnimation.Loading) {
            console.log("Lottie Loading");
        }
    }
    onFinished: console.log("Lottie Finished Playing")
}
