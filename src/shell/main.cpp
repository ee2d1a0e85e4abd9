// The league manager: started in the directory that holds gvn.cfg.
int main() { return 0; }
