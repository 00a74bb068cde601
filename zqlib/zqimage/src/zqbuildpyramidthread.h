#pragma once

#include <QThread>

class ZqTiledImage;
class ZqBuildPyramidTask;

// Worker of the pyramid builder: takes tiles from its task and makes each the
// 2 x 2 box average of its (up to four) source tiles one level below.
class ZqBuildPyramidThread : public QThread
{
    Q_OBJECT
public:
    ZqBuildPyramidThread(ZqTiledImage* image, ZqBuildPyramidTask* task);

    ZqTiledImage* image = nullptr;
    ZqBuildPyramidTask* task = nullptr;

protected:
    void run() override;

private:
    template <typename T>
    void runTmpl();
    template <typename T>
    void buildTile(int level, unsigned x, unsigned y);
};
