/*
 * Hands the command line to Programm_ausfuehren and returns its result.
 */
#include "programm.h"

int main(int argc, char** argv) { return rir::Programm_ausfuehren(argc, argv); }
