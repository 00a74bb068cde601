#pragma once

// Prepares the platform's application environment around the update framework
// for its lifetime. Nothing needs preparing for our own framework stand-in.
class CocoaInitializer
{
public:
    CocoaInitializer() = default;
    ~CocoaInitializer() = default;
    CocoaInitializer(const CocoaInitializer&) = delete;
    CocoaInitializer& operator=(const CocoaInitializer&) = delete;
};
