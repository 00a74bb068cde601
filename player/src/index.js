// Entry of the player file: the page constructs vistrelPlayer; VR skins use the global THREE.
import * as THREE from 'three';
import { Player } from './player.js';

window.THREE = window.THREE || THREE;
window.vistrelPlayer = Player;
