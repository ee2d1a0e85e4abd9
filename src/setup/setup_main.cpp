// gridvane-setup: writes a new league or the demo league.
int main() { return 0; }
