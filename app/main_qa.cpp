#include "tools/qa_driver.h"

int main(int argc, char** argv) { return PairuGame::qaMain(argc, argv); }
