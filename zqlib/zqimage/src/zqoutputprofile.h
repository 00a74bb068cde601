#pragma once

// Built-in colour profiles offered for output images. One definition serves
// the image core and the project vocabulary, which both name the enumeration;
// -1 ("keep") is the project setting that leaves an image's profile alone.
enum OutputProfile : int {
    OutputProfileKeep = -1,
    ProfileSRGB = 0,
    ProfileDisplayP3 = 1,
    ProfileAdobeRGB = 2,
    OutputProfileSrgb = ProfileSRGB,
    OutputProfileP3 = ProfileDisplayP3,
};
