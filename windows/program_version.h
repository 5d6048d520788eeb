// The program's version, compiled into its version resource.
#pragma once

#define TARVEL_VERSION_MAJOR 2
#define TARVEL_VERSION_MINOR 1
#define TARVEL_VERSION_REVISION 7
#define TARVEL_VERSION_TEXT "2.01.0007"
