// The reference for the simulator's whole-level figures: a program that does nothing, linked as
// quilmore-sim is, so its run is the least any process costs on this machine (start, the C
// library's set-up, exit).
int main() {
    return 0;
}
