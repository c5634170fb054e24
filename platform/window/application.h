#pragma once
// The toolkit's application object, which every window needs and which must exist once per
// process before the first window is made.

/// Creates the application object when there is none yet; later calls do nothing.
void StartPlatform(int argc, char** argv);
